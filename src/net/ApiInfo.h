#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/ApiName.h"

namespace Tarka::Network {

enum class ApiMethod : int32_t { Get = 0, Post = 1 };

// How one endpoint is reached: its method and its path below the API base address.
struct ApiInfo {
    ApiInfo(ApiMethod method, std::string path) : method(method), path(std::move(path)) {}

    ApiMethod method;
    std::string path;  // begins with "/"

    // Every endpoint in value order. Built once on first use; never changes.
    static const std::vector<std::pair<ApiName, ApiInfo>>& ApiRegistry();
    // The entry of an endpoint; std::out_of_range for a value that names none.
    static const ApiInfo& Of(ApiName api);
};

}  // namespace Tarka::Network
