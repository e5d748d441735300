// vt_make_blanks FOLDER: writes the blank documents (the well report, the
// expense sheet and the two AM/PM report templates) into FOLDER.

#include <exception>
#include <iostream>

#include "reports/blank_documents.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: vt_make_blanks FOLDER\n";
        return argc == 2 ? 0 : 2;
    }
    try {
        for (const auto& p : vt::writeBlankDocuments(argv[1]))
            std::cout << p.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "vt_make_blanks: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
