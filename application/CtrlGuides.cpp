#include "application/modules/CtrlGuides.h"

// The identifier packs the guide's number over the language; the guides resolve language 0 (their
// own language) and number 0 (the last article read) when they open it.
std::uint64_t CtrlGuides::DonneIdArticlePourGuide(int guide, int langue) {
    return DonneIdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(guide));
}
