// arena_bundlepack SRC OUT: packs the bundle folders of SRC into OUT and writes OUT/files.txt.
#include <iostream>

#include "BundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: arena_bundlepack SRC OUT\n"
                     "  a folder of SRC holding a file named .bundle becomes one bundle (zip) of its name;\n"
                     "  other files are copied; OUT/files.txt lists every file with its MD5\n";
        return 2;
    }
    int n = tools::BundlePacker::PackTree(argv[1], argv[2]);
    if (n < 0) return 1;
    tools::BundlePacker::FileListOf(argv[2], true);
    std::cout << n << " bundles packed into " << argv[2] << "\n";
    return 0;
}
