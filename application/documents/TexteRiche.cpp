/*
 * Turns a list of formatted paragraphs into one string and back, and tidies runs after a text has
 * been built. Going to a string loses formats, alignments and attachment names, so the way back
 * yields plain runs only.
 */
#include "application/documents/TexteRiche.h"

std::u16string TexteRiche::DonneTexte() const {
    std::u16string texte;
    for (std::size_t i = 0; i < paragraphes.size(); ++i) {
        if (i > 0)
            texte += u'\n';
        for (const auto& s : paragraphes[i].segments)
            texte += s.texte;
    }
    return texte;
}

TexteRiche TexteRiche::DepuisTexte(std::u16string_view texte) {
    TexteRiche r;
    r.paragraphes.clear();
    std::size_t debut = 0;
    // "a\n" finds the newline at 1, stores "a", then searches from 2, the end of the text. substr
    // accepts that position and gives an empty line, stored as a second paragraph without runs. An
    // empty text likewise gives one paragraph.
    for (;;) {
        const std::size_t fin = texte.find(u'\n', debut);
        Paragraphe p;
        const auto ligne = texte.substr(debut, fin == std::u16string_view::npos ? fin : fin - debut);
        if (!ligne.empty())
            p.segments.push_back(Segment{std::u16string(ligne), {}, {}});
        r.paragraphes.push_back(std::move(p));
        if (fin == std::u16string_view::npos)
            break;
        debut = fin + 1;
    }
    return r;
}

bool TexteRiche::APiecesJointes() const {
    for (const auto& p : paragraphes)
        for (const auto& s : p.segments)
            if (!s.pieceJointe.empty())
                return true;
    return false;
}

void TexteRiche::Normalise() {
    if (paragraphes.empty())
        paragraphes.emplace_back();
    for (auto& p : paragraphes) {
        std::vector<Segment> fusion;
        for (auto& s : p.segments) {
            if (s.texte.empty())
                continue;
            // Attachments are left out of merging, since one run carries only one file name.
            if (!fusion.empty() && s.pieceJointe.empty() && fusion.back().pieceJointe.empty() &&
                fusion.back().format == s.format)
                fusion.back().texte += s.texte;
            else
                fusion.push_back(std::move(s));
        }
        p.segments = std::move(fusion);
    }
}
