#include "lexivor/Etiquetage.h"

#include "lexivor/CacheMots.h"

#include <unicode/uchar.h>

namespace lexivor {

namespace {

// The word in small letters, typographic apostrophes made plain; whether it is written in ASCII alone.
bool Bas(std::u16string_view mot, std::u16string& bas) {
    bas.assign(mot);
    bool ascii = true;
    for (char16_t& c : bas) {
        if (c < 0x80) {
            // ASCII without ICU: most words of a text are.
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c + (u'a' - u'A'));
            continue;
        }
        ascii = false;
        if (c == u'\u2019' || c == u'\u02BC')
            c = u'\'';
        else if (c < 0xD800 || c > 0xDFFF)
            c = static_cast<char16_t>(u_tolower(c));
    }
    return ascii;
}

} // namespace

void MotEtiquete::MetsLectures(std::span<const Lecture> l) {
    static_assert(static_cast<unsigned>(eNature::kNombre) < 16, "one bit per nature");
    lectures = l;
    natures = 0;
    tiroirsVerbe = 0;
    for (const Lecture& lecture : l) {
        natures |= Bit(lecture.nature);
        if (lecture.EstVerbe())
            tiroirsVerbe |= lecture.tiroirs;
    }
}

Etiquetage Etiquetage::Etiquette(const std::vector<Source>& sources) {
    Etiquetage etiquetage;
    Etiquette(sources, etiquetage);
    return etiquetage;
}

void Etiquetage::Etiquette(const std::vector<Source>& sources, Etiquetage& etiquetage) {
    const int n = static_cast<int>(sources.size());
    // The words of the last sentence are reset in place: their lowered forms keep their room.
    etiquetage.mesMots.resize(sources.size());
    for (int i = 0; i < n; ++i) {
        const Source& s = sources[static_cast<std::size_t>(i)];
        MotEtiquete& m = etiquetage.Mot_(i);
        std::u16string bas = std::move(m.bas);
        m = MotEtiquete{};
        m.mot = s.mot;
        if (!s.mot) {
            m.bas = std::move(bas);
            m.bas.clear();
            continue;
        }
        const bool ascii = Bas(s.texte, bas);
        m.bas = std::move(bas);
        const char16_t premiere = s.texte.empty() ? u'\0' : s.texte.front();
        m.majuscule = premiere < 0x80 ? premiere >= u'A' && premiere <= u'Z' : u_isupper(premiere) != 0;
        if (s.elision && s.langue == kFrancais)
            m.MetsLectures(LecturesElisionFrancais(m.bas));
        else if (s.entree && s.entree->correct) {
            m.MetsLectures(s.entree->lectures);
            m.etiquettes = s.entree->etiquettes;
            // The entry's counts are those of its key lowered: the token's own when it is written in
            // ASCII (the key is then the token as written).
            if (s.langue == kAnglais && ascii) {
                m.comptes = s.entree->comptes;
                m.candidats = s.entree->candidats;
                m.comptesLus = true;
            }
        }
    }
    // Each run of words gets its language's choice.
    for (int i = 0; i < n;) {
        int k = i;
        while (k < n && sources[static_cast<std::size_t>(k)].langue == sources[static_cast<std::size_t>(i)].langue)
            ++k;
        if (sources[static_cast<std::size_t>(i)].langue == kFrancais)
            ChoisisLecturesFrancais(etiquetage, i, k);
        else if (sources[static_cast<std::size_t>(i)].langue == kAnglais)
            ChoisisLecturesAnglais(etiquetage, i, k);
        i = k;
    }
}

} // namespace lexivor
