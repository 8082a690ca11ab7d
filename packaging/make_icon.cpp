// swishline-icon: writes the game's desktop icon, drawn by the game's own picture
// code, as a PNG. Run by the build: `swishline-icon <file.png> <size>`.
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/render/image.h"
#include "scenes/art/pictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: swishline-icon FILE.png SIZE\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::cerr << "swishline-icon: SIZE must be 16 to 1024, not " << argv[2] << "\n";
        return 2;
    }
    if (!swish::WritePng(swish::Pictures::AppIcon(size), argv[1])) {
        std::cerr << "swishline-icon: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
