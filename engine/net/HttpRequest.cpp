/*
 * Scans reply headers in order, comparing lengths first because a string_view need not end in a
 * null.
 */
#include "engine/net/HttpRequest.h"

#include <strings.h>

namespace engine::net {

const std::string* HttpResult::Header(std::string_view name) const {
    for (const HttpHeader& h : headers)
        if (h.name.size() == name.size() && strncasecmp(h.name.data(), name.data(), name.size()) == 0)
            return &h.value;
    return nullptr;
}

}  // namespace engine::net
