// Writes the panel's markup and styles for the page as the site is made:
//   make-panel MARKUP_FILE STYLES_FILE
#include "PanelMarkup.h"

#include <cstdio>
#include <fstream>

namespace {

bool write(const char* path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "make-panel: cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-panel MARKUP_FILE STYLES_FILE\n");
        return 2;
    }
    return write(argv[1], web::panelMarkup()) && write(argv[2], web::panelStyles()) ? 0 : 1;
}
