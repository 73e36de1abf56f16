#pragma once
#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/host/HostBackend.h"

namespace engine {

// The host layer reached through JNI: static methods of Java classes, and messages back through the native
// method `send(String object, String method, String arg)` of the Java class kMessageClass, which any Java
// thread may call. Arguments map to Java as string -> String, int -> int, bool -> boolean; the method's
// signature follows from them and the return kind.
//
// Classes and method ids are looked up on the calling (main) thread and cached as global references, as
// Android needs (a thread the VM did not start would see only the system class loader).
class JniHost final : public HostBackend {
  public:
    static constexpr const char* kMessageClass = "com/tarn/engine/HostMessages";

    // `vm` is the process's Java VM (from JNI_OnLoad on a device). Null with a reason when the message
    // class cannot be found or its native method cannot be bound.
    static std::unique_ptr<JniHost> Create(JavaVM* vm, std::string& error);
    ~JniHost() override;

    std::string_view Name() const override { return "jni"; }
    HostPlatform Platform() const override { return HostPlatform::Android; }
    HostResult CallStatic(std::string_view className, std::string_view method, HostArgs args,
                          HostReturn returns) override;

    // "(Ljava/lang/String;I)V" for a string and an int returning nothing.
    static std::string Signature(HostArgs args, HostReturn returns);

  protected:
    void OnAttached() override;

  private:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}
    JNIEnv* Env();
    // Null with a pending Java exception when the class or method does not exist.
    jclass FindClass(JNIEnv* env, std::string_view className);
    jmethodID FindMethod(JNIEnv* env, jclass cls, const std::string& key, std::string_view method,
                         const std::string& signature);

    JavaVM* vm_;
    std::map<std::string, jclass, std::less<>> classes_;  // global references
    std::map<std::string, jmethodID> methods_;            // "class.method(signature)"
};

}  // namespace engine
