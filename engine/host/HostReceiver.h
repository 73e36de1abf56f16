#pragma once
#include <string>
#include <string_view>

namespace engine {

// A component that host messages can reach: the host names the scene object and the method, and every
// receiver on that object that has a method of that name runs it with the message text.
class HostReceiver {
  public:
    virtual ~HostReceiver() = default;
    // Runs the named method; false when this receiver has none of that name.
    virtual bool ReceiveHostMessage(std::string_view method, const std::string& arg) = 0;
};

// A receiver's methods by name, for a table-driven ReceiveHostMessage.
template <class T>
struct HostMethod {
    std::string_view name;
    void (T::*run)(const std::string&);
};

template <class T, class Table>
bool DispatchHostMessage(T& receiver, const Table& methods, std::string_view method, const std::string& arg) {
    for (const HostMethod<T>& m : methods)
        if (m.name == method) {
            (receiver.*m.run)(arg);
            return true;
        }
    return false;
}

}  // namespace engine
