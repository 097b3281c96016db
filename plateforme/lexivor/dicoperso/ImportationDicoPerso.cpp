/*
 * Reads word lists in several formats into one LectureImportation, and writes a dictionary out as
 * tabbed text or XML. LisImportation first brings the bytes to UTF-8, then tries the word file,
 * the XML export and finally a line-by-line reading that covers the text export, LibreOffice
 * dictionaries and plain lists. Words go to entrees once FormeAcceptee has checked their form;
 * problems go to erreurs and the reading continues. The two export functions and their readers
 * share field order, names and escapes, and must be changed together.
 */
#include "lexivor/dicoperso/ImportationDicoPerso.h"

#include "fondrel/UniChaine.h"
#include "lexivor/dicoperso/ModeleMotDicoPerso.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <charconv>
#include <sstream>

namespace lexivor::dicoperso {

namespace {

namespace pt = boost::property_tree;

// Must match the whole first line. If it changed, earlier exports would be read as plain lists,
// with this line skipped as a comment and the tabbed lines treated as forms.
constexpr std::string_view kEnteteTexte = "#QUILLANE-MOTS 1";

// A UTF-16 file (with its mark) as UTF-8; unpaired halves become U+FFFD.
std::string DepuisUTF16(std::string_view octets, bool grosBout) {
    std::string sortie;
    sortie.reserve(octets.size());
    const auto unite = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(octets[i]), b = static_cast<unsigned char>(octets[i + 1]);
        return grosBout ? (a << 8 | b) : (b << 8 | a);
    };
    // Starts after the two bytes of the mark; a lone last byte is dropped.
    for (std::size_t i = 2; i + 1 < octets.size(); i += 2) {
        char32_t c = unite(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < octets.size() && unite(i + 2) >= 0xDC00 && unite(i + 2) < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step below
            // passes over the second half, which would otherwise be read again as an unpaired one.
            c = 0x10000 + ((c - 0xD800) << 10) + (unite(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        sortie += UniChaine::DepuisCodePoint(c).EnUTF8();
    }
    return sortie;
}

// Gives at least one field, an empty one for an empty line, and keeps empty fields: "a,,b" gives
// three. The views point into the text behind ligne, which must outlive them.
std::vector<std::string_view> Champs(std::string_view ligne, char separateur) {
    std::vector<std::string_view> champs;
    std::size_t debut = 0;
    while (true) {
        const std::size_t s = ligne.find(separateur, debut);
        champs.push_back(ligne.substr(debut, s == std::string_view::npos ? std::string_view::npos : s - debut));
        if (s == std::string_view::npos) return champs;
        debut = s + 1;
    }
}

// " | " between inflected forms, "=" between what and form; both escaped inside.
std::string EchappeFlexion(std::string_view texte) {
    std::string sortie;
    for (const char c : texte) {
        // The backslash is escaped too, or the reader could take one in the text for the start of
        // an escape.
        if (c == '|' || c == '=' || c == '\\') sortie += '\\';
        sortie += c;
    }
    return sortie;
}

// Reads "pl=chevaux | f=jument" into pairs stored form first. One pass fills info up to the first
// unescaped "=", then forme up to the next bare "|". A blank field is accepted and adds nothing.
// False when a part has no "="; pairs read before it stay in flexions, so the caller must drop the
// entry.
bool LisFlexions(std::string_view champ, std::vector<std::pair<std::string, std::string>>& flexions) {
    std::string info, forme, *courant = &info;
    const auto termine = [&] {
        const std::string_view f = SansBlancs(forme);
        // Copied before the clearing below, since f is a view of forme. A part with an empty form
        // is dropped without failing.
        if (!f.empty()) flexions.emplace_back(std::string(f), std::string(SansBlancs(info)));
        info.clear();
        forme.clear();
        courant = &info;
    };
    for (std::size_t i = 0; i < champ.size(); ++i) {
        const char c = champ[i];
        if (c == '\\' && i + 1 < champ.size() && (champ[i + 1] == '|' || champ[i + 1] == '=' || champ[i + 1] == '\\')) {
            *courant += champ[++i];
        } else if (c == '=' && courant == &info) {
            courant = &forme;
        } else if (c == '|') {
            // Also refuses an empty part between two bars, whereas one after a last bar passes the
            // test below the loop.
            if (courant == &info) return false;
            termine();
        } else {
            *courant += c;
        }
    }
    if (courant == &info && !SansBlancs(info).empty()) return false;
    termine();
    return true;
}

// The whole text must be a number: "12a", " 12", "+12" and values too large for int are refused.
// Use valeur only on true, since "12a" still sets it to 12.
bool LisEntier(std::string_view texte, int& valeur) {
    const auto [fin, e] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    return e == std::errc() && fin == texte.data() + texte.size();
}

// Matches by prefix, so "fr-FR" gives 2. A file that declares no language gives 1, while 0 stands
// for one not recognised here.
unsigned MasqueLibreOffice(std::string_view lang) {
    if (lang.starts_with("fr")) return 2;
    if (lang.starts_with("en")) return 4;
    if (lang.empty() || lang == "<none>") return 1;
    return 0;
}

// The form of an entry checked; false when refused (the error noted). Outer blanks are trimmed
// and noted as corrected.
bool FormeAcceptee(LectureImportation& l, EntreeImportee& e) {
    switch (VerifieForme(e.mot.forme)) {
    case kFormeBonne: return true;
    case kFormeBlancs:
        e.mot.forme = std::string(SansBlancs(e.mot.forme));
        // A trimmed form that still fails is reported as invalid, even if the new reason is its
        // length.
        if (VerifieForme(e.mot.forme) != kFormeBonne) break;
        // Recorded although the entry is kept, so a line in erreurs is not necessarily a lost
        // word.
        l.erreurs.push_back({kErrBlancsRetires, e.ligne, e.texte});
        return true;
    case kFormeTropLongue: l.erreurs.push_back({kErrTropLong, e.ligne, e.texte}); return false;
    default: break;
    }
    l.erreurs.push_back({kErrFormeInvalide, e.ligne, e.texte});
    return false;
}

// A line of our readable export.
void LisLigneTexte(LectureImportation& l, EntreeImportee e, std::string_view ligne) {
    // Split before unescaping: a tab inside a field is written as a backslash and "t", so a real
    // tab is a separator.
    const auto champs = Champs(ligne, '\t');
    std::vector<std::string> valeurs;
    for (const auto c : champs) {
        std::string v;
        if (!Desechappe(c, v)) {
            l.erreurs.push_back({kErrLigneIllisible, e.ligne, e.texte});
            return;
        }
        valeurs.push_back(std::move(v));
    }
    // Lets the indexes 0 to 7 be used on a short line, whose missing fields read as empty; fields
    // past the eighth are ignored.
    valeurs.resize(std::max<std::size_t>(valeurs.size(), 8));
    e.mot.forme = valeurs[0];
    if (!FormeAcceptee(l, e)) return;
    e.mot.masqueLangue = MasqueDeCode(valeurs[1]);
    if (e.mot.masqueLangue == 0) {
        // The entry is kept with mask 0, the value plain lists also start with.
        l.erreurs.push_back({kErrLangueRemplacee, e.ligne, e.texte});
    }
    e.mot.categorie = valeurs[2];
    if (!e.mot.categorie.empty() && NumeroCategorie(e.mot.categorie) == 0) {
        l.erreurs.push_back({kErrCategorieRemplacee, e.ligne, e.texte});
        e.mot.categorie.clear();
    }
    // Failure here drops the whole line, even after a language or category error was noted for it,
    // so one line can have several errors.
    if (!LisFlexions(valeurs[3], e.mot.flexions)) {
        l.erreurs.push_back({kErrLigneIllisible, e.ligne, e.texte});
        return;
    }
    // Numbers that cannot be read are skipped without an error.
    for (const auto t : Champs(valeurs[4], ',')) {
        int n = 0;
        if (!t.empty() && LisEntier(t, n)) e.mot.attributs.push_back(n);
    }
    if (!valeurs[5].empty()) e.mot.definitions[kFrancais] = valeurs[5];
    if (!valeurs[6].empty()) e.mot.definitions[kAnglais] = valeurs[6];
    if (valeurs[7] == "-") e.mot.drapeaux |= 1u;
    e.inferer = e.mot.categorie.empty();
    l.entrees.push_back(std::move(e));
}

std::string AttributXML(const pt::ptree& p, const char* nom) { return p.get<std::string>(std::string("<xmlattr>.") + nom, ""); }

// False only when the text does not parse as XML or has no motsQuillane root; l is then untouched
// and the caller reads the bytes as lines. A bad word is recorded in l and the result is still
// true.
bool LisXML(LectureImportation& l, std::string_view octets) {
    pt::ptree arbre;
    try {
        std::istringstream flux{std::string(octets)};
        pt::read_xml(flux, arbre);
    } catch (const std::exception&) {
        return false;
    }
    const auto racine = arbre.get_child_optional("motsQuillane");
    if (!racine) return false;
    int numero = 0;
    for (const auto& [nom, noeud] : *racine) {
        if (nom != "mot") continue;
        // The rank among the mot elements, refused ones included, stands in for a line number in
        // the errors.
        ++numero;
        ++l.lignes;
        EntreeImportee e;
        e.ligne = numero;
        std::string forme;
        if (!Desechappe(noeud.get<std::string>("forme", ""), forme)) {
            l.erreurs.push_back({kErrLigneIllisible, numero, noeud.get<std::string>("forme", "")});
            continue;
        }
        e.texte = forme;
        e.mot.forme = forme;
        if (!FormeAcceptee(l, e)) continue;
        int n = 0;
        // The mask combines bits 1, 2 and 4, hence the range: "6" is French and English, while "8"
        // becomes 0 and is noted, the word being kept.
        e.mot.masqueLangue = LisEntier(AttributXML(noeud, "langue"), n) && n >= 1 && n <= 7 ? unsigned(n) : 0u;
        if (e.mot.masqueLangue == 0) l.erreurs.push_back({kErrLangueRemplacee, numero, e.texte});
        e.mot.categorie = AttributXML(noeud, "categorie");
        if (NumeroCategorie(e.mot.categorie) == 0) {
            l.erreurs.push_back({kErrCategorieRemplacee, numero, e.texte});
            e.mot.categorie.clear();
            e.inferer = true;
        }
        // An unreadable or out-of-range state becomes 0 without an error.
        e.mot.etat = LisEntier(AttributXML(noeud, "etat"), n) && n >= 0 && n <= 3 ? unsigned(n) : 0u;
        e.mot.drapeaux = AttributXML(noeud, "analyse") == "non" ? 1u : 0u;
        bool lisible = true;
        for (const auto& [sous, valeur] : noeud) {
            std::string texte;
            if (sous != "flexion" && sous != "definition" && sous != "trait") continue;
            if (!Desechappe(valeur.get_value<std::string>(), texte)) {
                lisible = false;
                break;
            }
            if (sous == "flexion") {
                std::string info;
                lisible = Desechappe(AttributXML(valeur, "info"), info);
                e.mot.flexions.emplace_back(texte, info);
            } else if (sous == "definition" && LisEntier(AttributXML(valeur, "langue"), n)) {
                // Any whole number is accepted as the language; a later definition for the same
                // one replaces the earlier.
                e.mot.definitions[n] = texte;
            } else if (sous == "trait" && LisEntier(texte, n)) {
                e.mot.attributs.push_back(n);
            }
        }
        if (!lisible) {
            l.erreurs.push_back({kErrLigneIllisible, numero, e.texte});
            continue;
        }
        l.entrees.push_back(std::move(e));
    }
    return true;
}

std::string_view SansRetour(std::string_view ligne) {
    return !ligne.empty() && ligne.back() == '\r' ? ligne.substr(0, ligne.size() - 1) : ligne;
}

} // namespace

LectureImportation LisImportation(std::string_view octets) {
    LectureImportation l;
    std::string converti;
    if (octets.size() >= 2 && ((octets[0] == '\xFF' && octets[1] == '\xFE') || (octets[0] == '\xFE' && octets[1] == '\xFF'))) {
        // converti has to live as long as octets, which becomes a view of it.
        converti = DepuisUTF16(octets, octets[0] == '\xFE');
        octets = converti;
    } else if (octets.starts_with("\xEF\xBB\xBF")) {
        octets.remove_prefix(3);
    }
    // Our word file, whole: every field as it is.
    if (octets.starts_with("QUILLANE-DICOPERSO")) {
        try {
            // The whole file is parsed before the first word is taken, so damage throws while l is
            // still empty and the line reading starts afresh. Entries come in identifier order,
            // and ligne is a rank, not a line of the file.
            for (auto& [id, mot] : LisFichierMots(octets).mots) {
                ++l.lignes;
                EntreeImportee e;
                e.mot = std::move(mot);
                e.ligne = l.lignes;
                e.texte = e.mot.forme;
                if (FormeAcceptee(l, e)) l.entrees.push_back(std::move(e));
            }
            return l;
        } catch (const ErreurFormatDicoPerso&) {
            // Damaged: read below line by line, as a list.
        }
    }
    if (octets.starts_with("<?xml") || octets.starts_with("<motsQuillane")) {
        LectureImportation xml;
        if (LisXML(xml, octets)) return xml;
    }
    enum { kListe, kTexte, kLibreOffice } sorte = kListe;
    bool entete = true, negatif = false;
    unsigned masqueFichier = 0;
    int numero = 0;
    std::size_t debut = 0;
    while (debut < octets.size()) {
        std::size_t fin = octets.find('\n', debut);
        if (fin == std::string_view::npos) fin = octets.size();
        const std::string_view brute = octets.substr(debut, fin - debut);
        debut = fin + 1;
        ++numero;
        ++l.lignes;
        const std::string_view ligne = SansRetour(brute);
        EntreeImportee e;
        e.ligne = numero;
        if (ligne.size() > kLongueurMaxLigne) {
            // The cut is in bytes and may split a character; the check below then records an empty
            // text instead of broken UTF-8.
            e.texte = std::string(ligne.substr(0, 80)) + "…";
            l.erreurs.push_back({kErrTropLong, numero, EstUTF8Valide(e.texte) ? e.texte : std::string()});
            continue;
        }
        // Checked line by line, so that one badly encoded line does not lose the others.
        if (!EstUTF8Valide(ligne)) {
            l.erreurs.push_back({kErrEncodage, numero, std::string()});
            continue;
        }
        e.texte = std::string(ligne);
        // Must come before the "#" test, which would skip this header as a comment and leave sorte
        // at kListe.
        if (numero == 1 && ligne == kEnteteTexte) {
            sorte = kTexte;
            ++l.ignorees;
            continue;
        }
        if (numero == 1 && ligne == "OOoUserDict1") {
            sorte = kLibreOffice;
            ++l.ignorees;
            continue;
        }
        if (sorte == kLibreOffice && entete) {
            ++l.ignorees;
            if (ligne == "---")
                entete = false;
            else if (ligne.starts_with("lang:"))
                masqueFichier = MasqueLibreOffice(SansBlancs(ligne.substr(5)));
            else if (ligne.starts_with("type:"))
                negatif = SansBlancs(ligne.substr(5)) == "negative";
            continue;
        }
        if (SansBlancs(ligne).empty() || ligne.starts_with('#')) {
            ++l.ignorees;
            continue;
        }
        // The entry count a Hunspell word list may start with.
        int compte = 0;
        if (numero == 1 && sorte == kListe && LisEntier(ligne, compte)) {
            ++l.ignorees;
            continue;
        }
        if (sorte == kTexte) {
            LisLigneTexte(l, std::move(e), ligne);
            continue;
        }
        std::string_view forme = ligne;
        if (sorte == kLibreOffice) {
            // "word=replacement" of an autocorrect entry and "word/flags": the word alone.
            forme = forme.substr(0, std::min(forme.find('='), forme.find('/')));
            // A negative dictionary lists words to reject, so its words are reported rather than
            // added as good ones.
            if (negatif) {
                l.erreurs.push_back({kErrFormeInvalide, numero, e.texte});
                continue;
            }
            e.mot.masqueLangue = masqueFichier;
        } else {
            e.mot.masqueLangue = 0; // chosen from the form
            // In a Hunspell personal list a leading asterisk marks a forbidden word, which must
            // not be added.
            if (forme.starts_with('*')) {
                l.erreurs.push_back({kErrFormeInvalide, numero, e.texte});
                continue;
            }
            // "chaton/chat" gives the form "chaton" and the modele "chat"; the cut is at the first
            // slash.
            if (const auto barre = forme.find('/'); barre != std::string_view::npos) {
                e.modele = std::string(SansBlancs(forme.substr(barre + 1)));
                forme = forme.substr(0, barre);
            }
        }
        e.mot.forme = std::string(forme);
        e.inferer = true;
        if (FormeAcceptee(l, e)) l.entrees.push_back(std::move(e));
    }
    return l;
}

// Writes one line per word, with eight fields in the order LisLigneTexte indexes them. The state,
// definitions in other languages and later versions' fields are left out, so this is not a full
// copy.
std::string EcrisExportTexte(const ContenuMots& contenu) {
    std::string sortie(kEnteteTexte);
    sortie += '\n';
    for (const auto& [id, mot] : contenu.mots) {
        std::string flexions, traits;
        for (const auto& [forme, info] : mot.flexions)
            flexions += (flexions.empty() ? "" : " | ") + EchappeFlexion(info) + "=" + EchappeFlexion(forme);
        for (const int a : mot.attributs)
            traits += (traits.empty() ? "" : ",") + std::to_string(a);
        const auto definition = [&](int langue) {
            const auto it = mot.definitions.find(langue);
            // A missing definition still gives an empty field, which keeps the columns after it in
            // place.
            return it == mot.definitions.end() ? std::string() : it->second;
        };
        // Inflections are escaped twice: "a|b" becomes "a\|b" in EchappeFlexion, then "a\\|b"
        // here. The reader undoes this in reverse, Desechappe first and LisFlexions after.
        sortie += Echappe(mot.forme) + '\t' + CodeMasqueLangue(mot.masqueLangue) + '\t' + Echappe(mot.categorie) + '\t' +
                  Echappe(flexions) + '\t' + traits + '\t' + Echappe(definition(kFrancais)) + '\t' +
                  Echappe(definition(kAnglais)) + '\t' + (mot.NePasUtiliserPourAnalyse() ? "-" : "") + '\n';
    }
    return sortie;
}

// Unlike the text export, keeps the state and the definitions of every language, but not the
// identifiers or the later versions' fields and records.
std::string EcrisExportXML(const ContenuMots& contenu, std::string_view titre) {
    pt::ptree racine;
    pt::ptree& mots = racine.add("motsQuillane", "");
    mots.put("<xmlattr>.format", 1);
    mots.put("<xmlattr>.titre", std::string(titre));
    for (const auto& [id, mot] : contenu.mots) {
        pt::ptree& m = mots.add("mot", "");
        m.put("<xmlattr>.langue", mot.masqueLangue);
        m.put("<xmlattr>.categorie", mot.categorie);
        m.put("<xmlattr>.etat", mot.etat);
        // LisXML tests for "non" alone; another value leaves the word in use by the analysis.
        m.put("<xmlattr>.analyse", mot.NePasUtiliserPourAnalyse() ? "non" : "oui");
        // Escaped as in the word file: XML readers would trim outer spaces and fold line ends.
        m.add("forme", Echappe(mot.forme));
        for (const auto& [forme, info] : mot.flexions)
            m.add("flexion", Echappe(forme)).put("<xmlattr>.info", Echappe(info));
        for (const auto& [langue, definition] : mot.definitions)
            m.add("definition", Echappe(definition)).put("<xmlattr>.langue", langue);
        for (const int a : mot.attributs)
            m.add("trait", a);
    }
    std::ostringstream flux;
    pt::write_xml(flux, racine, pt::xml_writer_make_settings<std::string>(' ', 2));
    return flux.str();
}

} // namespace lexivor::dicoperso
