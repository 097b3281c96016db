#pragma once

// Where the tests that draw write their pictures: $QUILLANE_IMAGES_TESTS when set, else the test
// program's build folder (QUILLANE_DOSSIER_IMAGES_TESTS, given by its CMakeLists.txt).

#include <QString>

#include <cstdlib>

inline QString DossierImages() {
    const char* dossier = std::getenv("QUILLANE_IMAGES_TESTS");
    return dossier && *dossier ? QString::fromLocal8Bit(dossier)
                               : QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS);
}
