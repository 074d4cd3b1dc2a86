// Builds asset bundles from a source folder into what the delivery network serves:
//     bundler SOURCE OUT [--updated-at N]
#include <cstdlib>
#include <iostream>
#include <string>

#include "bundler/Bundler.h"

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--updated-at")) {
        std::cerr << "usage: bundler SOURCE OUT [--updated-at N]\n";
        return 2;
    }
    const int32_t updatedAt = argc == 5 ? static_cast<int32_t>(std::atol(argv[4])) : 1;
    try {
        const auto bundles = bundler::BuildFolder(argv[1]);
        bundler::WriteDelivery(bundles, argv[2], updatedAt);
        for (const auto& bundle : bundles) std::cout << bundle.ListFileName() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "bundler: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
