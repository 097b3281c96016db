/*
 * Reads the bytes of an RTF document in one pass and builds a TexteRiche from them. The parser
 * keeps a stack of states, one per open brace: an opening brace copies the top and a closing one
 * drops it, so formatting set inside a group ends with it. Control words change the top state or
 * emit a character. Plain bytes and escapes are decoded to UTF-16 and reach Emet, which sends each
 * character to the text, a font name, the colour table or an attachment name according to the
 * state's destination. Malformed input raises ErreurRTF, and no partial text is returned.
 */
#include "application/documents/EncodagesTexte.h"
#include "application/documents/FormatRTF.h"

#include "fondrel/Traduction.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

ErreurRTF::ErreurRTF(const UniChaine& explication, std::size_t position)
    : ExceptionModuleQuillane(
          _Tr("Le document RTF est illisible."),
          UniChaine::Format(_Tr("%s (octet %d)"), explication, static_cast<long>(position))),
      maPosition(position) {}

namespace {

// Where the characters of a group go. Ignoree discards them, while Polices, Couleurs and
// PieceJointe gather data that is stored when a semicolon or the end of the group comes.
enum class Destination { Texte, Polices, Couleurs, Ignoree, PieceJointe };

// What a group inherits from the one around it. The defaults stand for nothing chosen: police -1
// falls back to the document's default font, taille 0 is no size, and colour 0 is never looked up
// in the table.
struct Etat {
    Destination destination = Destination::Texte;
    int police = -1;
    double taille = 0.0;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    int couleur = 0;
    int fond = 0;
    Alignement alignement = Alignement::Gauche;
    int uc = 1;
};

// An entry of the font table. Without an encoding of its own, a font's bytes are decoded in the
// document's code page.
struct Police {
    std::u16string nom;
    std::optional<EncodageTexte> encodage;
};

// Destinations whose contents are not text of the document.
bool EstDestinationIgnoree(std::string_view mot) {
    static constexpr std::string_view kIgnorees[] = {"info",
                                                     "stylesheet",
                                                     "pict",
                                                     "header",
                                                     "headerl",
                                                     "headerr",
                                                     "headerf",
                                                     "footer",
                                                     "footerl",
                                                     "footerr",
                                                     "footerf",
                                                     "footnote",
                                                     "object",
                                                     "fldinst",
                                                     "themedata",
                                                     "listtable",
                                                     "listoverridetable",
                                                     "rsidtbl",
                                                     "generator",
                                                     "xmlnstbl",
                                                     "filetbl",
                                                     "revtbl",
                                                     "pgdsctbl",
                                                     "listtext",
                                                     "pntext",
                                                     "pntxta",
                                                     "pntxtb",
                                                     "annotation",
                                                     "atnid",
                                                     "atnauthor",
                                                     "bkmkstart",
                                                     "bkmkend",
                                                     "private",
                                                     "nonshppict",
                                                     "shp",
                                                     "shpinst",
                                                     "userprops",
                                                     "docvar",
                                                     "ftnsep",
                                                     "ftnsepc",
                                                     "ftncn",
                                                     "aftnsep",
                                                     "aftnsepc",
                                                     "aftncn",
                                                     "template",
                                                     "comment",
                                                     "datastore",
                                                     "latentstyles",
                                                     "colorschememapping",
                                                     "expandedcolortbl",
                                                     "mmathPr",
                                                     "title",
                                                     "subject",
                                                     "author",
                                                     "operator",
                                                     "keywords",
                                                     "doccomm",
                                                     "company",
                                                     "category",
                                                     "creatim",
                                                     "revtim"};
    for (auto m : kIgnorees)
        if (m == mot)
            return true;
    return false;
}

// None for a page we do not know, in which case the caller keeps the encoding it had. Pages 437
// and 850 share one encoding here.
std::optional<EncodageTexte> EncodagePourPageDeCode(long page) {
    switch (page) {
    case 1252:
        return EncodageTexte::WindowsLatin1;
    case 10000:
        return EncodageTexte::MacRoman;
    case 850:
    case 437:
        return EncodageTexte::DOSLatin1;
    case 28591:
        return EncodageTexte::Latin1;
    case 28605:
        return EncodageTexte::Latin9;
    default:
        return std::nullopt;
    }
}

// Serves for one document, as Lis moves the text out at the end. It keeps only a view of the
// bytes, which must outlive it.
class Analyseur {
public:
    explicit Analyseur(std::string_view rtf) : monRTF(rtf) {}

    // The first byte taken is the brace just checked, so a state is on the stack before anything
    // asks for the current one. The reading ends when that first group closes, and bytes after it
    // are ignored.
    TexteRiche Lis() {
        std::size_t debut = 0;
        while (debut < monRTF.size() && EstBlanc(monRTF[debut]))
            ++debut;
        if (monRTF.substr(debut, 5) != "{\\rtf")
            Erreur(_Tr("Le texte ne commence pas par « {\\rtf »."), debut);
        monPos = debut;
        while (monPos < monRTF.size()) {
            const char c = monRTF[monPos];
            if (c == '{') {
                ++monPos;
                OuvreGroupe();
            } else if (c == '}') {
                ++monPos;
                FermeGroupe();
                if (mesEtats.empty()) {
                    Termine();
                    return std::move(monTexte);
                }
            } else if (c == '\\') {
                ++monPos;
                LisControle();
            } else if (c == '\r' || c == '\n') {
                // Raw line ends only lay out the file: they carry no text and do not count as a
                // fallback character.
                ++monPos;
            } else {
                ++monPos;
                if (!Saute())
                    EmetOctet(static_cast<unsigned char>(c));
            }
        }
        Erreur(_Tr("Le document est tronqué : un groupe n'est pas fermé."), monPos);
    }

private:
    static bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool EstLettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

    [[noreturn]] void Erreur(const UniChaine& explication, std::size_t position) {
        throw ErreurRTF(explication, position);
    }

    Etat& EtatCourant() { return mesEtats.back(); }

    // A pending \u fallback: the character is skipped instead of read.
    bool Saute() {
        if (monASauter > 0) {
            --monASauter;
            return true;
        }
        return false;
    }

    // The copied state includes the destination, so groups nested in a skipped one are skipped too
    // unless they name their own. The limit is tested before the push: 128 levels are accepted and
    // the next brace is refused. A pending fallback ends at a brace, opening or closing.
    void OuvreGroupe() {
        if (static_cast<int>(mesEtats.size()) >= FormatRTF::kProfondeurMax)
            Erreur(_Tr("Les groupes sont imbriqués trop profondément."), monPos - 1);
        monASauter = 0;
        mesEtats.push_back(mesEtats.empty() ? Etat{} : mesEtats.back());
    }

    // What to store depends on the closed state and on its parent. In {\fonttbl{\f0 Helvetica}{\f1
    // Courier}} each inner close sees Polices on both sides and stores the name that had no
    // semicolon. An attachment is added when the outermost group of its kind closes, not at groups
    // nested in it.
    void FermeGroupe() {
        monASauter = 0;
        const Etat ferme = mesEtats.back();
        mesEtats.pop_back();
        const Destination parente = mesEtats.empty() ? Destination::Texte : mesEtats.back().destination;
        if (ferme.destination == Destination::Polices && parente == Destination::Polices)
            RangePolice();
        if (ferme.destination == Destination::PieceJointe && parente != Destination::PieceJointe)
            AjoutePieceJointe(ferme);
    }

    void Termine() { monTexte.Normalise(); }

    // ---- Control words and symbols
    void LisControle() {
        if (monPos >= monRTF.size())
            Erreur(_Tr("Le document se termine par une barre oblique inverse."), monPos);
        const char c = monRTF[monPos];
        if (!EstLettre(c)) {
            ++monPos;
            LisSymbole(c);
            return;
        }
        const std::size_t debutMot = monPos;
        while (monPos < monRTF.size() && EstLettre(monRTF[monPos]))
            ++monPos;
        if (monPos - debutMot > 32)
            Erreur(_Tr("Un mot de contrôle est trop long."), debutMot);
        const std::string_view mot = monRTF.substr(debutMot, monPos - debutMot);
        std::optional<long> parametre;
        if (monPos < monRTF.size() && (monRTF[monPos] == '-' || EstChiffre(monRTF[monPos]))) {
            const std::size_t debutNombre = monPos;
            if (monRTF[monPos] == '-')
                ++monPos;
            const std::size_t debutChiffres = monPos;
            while (monPos < monRTF.size() && EstChiffre(monRTF[monPos]))
                ++monPos;
            // Ten digits always fit in a long long, so from_chars cannot overflow, and the next
            // test narrows the value to 32 bits: 9999999999 passes the length test and is refused
            // there. A minus sign without digits is refused here.
            if (monPos == debutChiffres || monPos - debutChiffres > 10)
                Erreur(_Tr("Le paramètre numérique d'un mot de contrôle est invalide."), debutNombre);
            long long valeur = 0;
            std::from_chars(monRTF.data() + debutNombre, monRTF.data() + monPos, valeur);
            if (valeur < INT32_MIN || valeur > INT32_MAX)
                Erreur(_Tr("Le paramètre numérique d'un mot de contrôle est invalide."), debutNombre);
            parametre = static_cast<long>(valeur);
        }
        // One space belongs to the control word and is not text; a second one is. For \bin it also
        // puts the position on the first data byte.
        if (monPos < monRTF.size() && monRTF[monPos] == ' ')
            ++monPos;
        // Handled before the fallback is skipped, because the bytes must be jumped over even then:
        // read as RTF, a brace among them would upset the groups.
        if (mot == "bin") {
            SauteBinaire(parametre.value_or(0), debutMot);
            return;
        }
        if (Saute())
            return;
        AppliqueMot(mot, parametre);
    }

    void SauteBinaire(long n, std::size_t ou) {
        // Compares n with the bytes that remain instead of adding it to monPos, so no sum can
        // overflow. The subtraction cannot wrap, as monPos never passes the end.
        if (n < 0 || static_cast<std::size_t>(n) > monRTF.size() - monPos)
            Erreur(UniChaine::Format(_Tr("Les données binaires (\\bin%d) dépassent la fin du document."), n),
                   ou);
        monPos += static_cast<std::size_t>(n);
        if (monASauter > 0)
            --monASauter;
    }

    void LisSymbole(char c) {
        if (c == '\'') {
            const std::size_t ou = monPos - 2;
            const auto hex = [](char h) -> int {
                if (h >= '0' && h <= '9')
                    return h - '0';
                if (h >= 'a' && h <= 'f')
                    return h - 'a' + 10;
                if (h >= 'A' && h <= 'F')
                    return h - 'A' + 10;
                return -1;
            };
            // The length is tested first so that neither digit is read past the end. \'8e gives 8
            // * 16 + 14 = 142, and counts as a single fallback character although it takes four
            // bytes.
            if (monRTF.size() - monPos < 2 || hex(monRTF[monPos]) < 0 || hex(monRTF[monPos + 1]) < 0)
                Erreur(_Tr("Une séquence hexadécimale \\' est invalide."), ou);
            const int octet = hex(monRTF[monPos]) * 16 + hex(monRTF[monPos + 1]);
            monPos += 2;
            if (!Saute())
                EmetOctet(static_cast<unsigned char>(octet));
            return;
        }
        // Skips the group until a known word says otherwise: in {\*\NeXTGraphic name} AppliqueMot
        // then replaces Ignoree by PieceJointe, whereas an unknown word leaves the group skipped.
        if (c == '*') {
            EtatCourant().destination = Destination::Ignoree;
            return;
        }
        if (Saute())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            EmetOctet(static_cast<unsigned char>(c));
            break;
        case '~':
            Emet(0x00A0);
            break;
        case '-':
            Emet(0x00AD);
            break;
        case '_':
            Emet(0x2011);
            break;
        case '\n':
        case '\r':
            FinParagraphe();
            break;
        default:
            break; // \: \| and unknown symbols carry no text
        }
    }

    // Goes through a word in layers: Unicode escapes, then words that open a destination, then
    // words that count only in the current destination, and last those that hold for the whole
    // document. A missing parameter gives 1 in n, and actif tells \b from \b0.
    void AppliqueMot(std::string_view mot, std::optional<long> parametre) {
        Etat& e = EtatCourant();
        const long n = parametre.value_or(1);
        const bool actif = !parametre || *parametre != 0;
        if (mot == "u" || mot == "uc") {
            // Unicode escapes hold in every destination (font names too).
            if (mot == "uc") {
                e.uc = static_cast<int>(std::clamp(n, 0L, 16L));
            } else if (parametre) {
                if (n < -32768 || n > 65535)
                    Erreur(_Tr("Un caractère \\u est hors des limites."), monPos);
                Emet(static_cast<char16_t>(n < 0 ? n + 65536 : n));
                monASauter = EtatCourant().uc;
            }
            return;
        }
        if (mot == "fonttbl") {
            e.destination = Destination::Polices;
            monNumeroPolice = -1;
        } else if (mot == "colortbl") {
            // A new table replaces the former one. -1 marks a component not given, which lets Emet
            // tell an empty entry from black.
            e.destination = Destination::Couleurs;
            mesCouleurs.clear();
            monRouge = monVert = monBleu = -1;
        } else if (mot == "NeXTGraphic") {
            e.destination = Destination::PieceJointe;
            monNomPieceJointe.clear();
            monNomPieceJointeFini = false;
        } else if (EstDestinationIgnoree(mot)) {
            e.destination = Destination::Ignoree;
        } else if (e.destination == Destination::Polices) {
            if (mot == "f") {
                RangePolice();
                monNumeroPolice = n;
            } else if (mot == "fcharset" && monNumeroPolice >= 0) {
                if (n == 77)
                    mesPolices[monNumeroPolice].encodage = EncodageTexte::MacRoman;
            }
        } else if (e.destination == Destination::Couleurs) {
            const int v = static_cast<int>(std::clamp(n, 0L, 255L));
            if (mot == "red")
                monRouge = v;
            else if (mot == "green")
                monVert = v;
            else if (mot == "blue")
                monBleu = v;
        } else if (e.destination == Destination::PieceJointe) {
            monNomPieceJointeFini = true; // \width, \height… end the name
        } else if (e.destination == Destination::Texte) {
            AppliqueMotTexte(e, mot, n, actif, parametre.has_value());
        }
        // Code pages are document-wide wherever they appear.
        if (mot == "ansi")
            monEncodage = EncodageTexte::WindowsLatin1;
        else if (mot == "mac")
            monEncodage = EncodageTexte::MacRoman;
        else if (mot == "pc" || mot == "pca")
            monEncodage = EncodageTexte::DOSLatin1;
        else if (mot == "ansicpg") {
            if (auto enc = EncodagePourPageDeCode(n))
                monEncodage = *enc;
        } else if (mot == "deff")
            monPoliceDefaut = n;
    }

    void AppliqueMotTexte(Etat& e, std::string_view mot, long n, bool actif, bool aParametre) {
        if (mot == "par" || mot == "page" || mot == "row")
            FinParagraphe();
        else if (mot == "line")
            Emet(0x2028);
        else if (mot == "tab" || mot == "cell")
            Emet(u'\t');
        else if (mot == "emdash")
            Emet(0x2014);
        else if (mot == "endash")
            Emet(0x2013);
        else if (mot == "lquote")
            Emet(0x2018);
        else if (mot == "rquote")
            Emet(0x2019);
        else if (mot == "ldblquote")
            Emet(0x201C);
        else if (mot == "rdblquote")
            Emet(0x201D);
        else if (mot == "bullet")
            Emet(0x2022);
        else if (mot == "plain") {
            const Alignement a = e.alignement;
            const int uc = e.uc;
            e = Etat{};
            e.alignement = a;
            e.uc = uc;
        } else if (mot == "f")
            e.police = static_cast<int>(n);
        else if (mot == "fs")
            e.taille = aParametre && n > 0 ? n / 2.0 : 0.0;
        else if (mot == "b")
            e.gras = actif;
        else if (mot == "i")
            e.italique = actif;
        else if (mot == "ul" || mot == "uld" || mot == "uldb" || mot == "ulw" || mot == "uldash" ||
                 mot == "ulth" || mot == "ulwave")
            e.souligne = actif;
        else if (mot == "ulnone")
            e.souligne = false;
        else if (mot == "cf")
            e.couleur = static_cast<int>(n);
        else if (mot == "cb" || mot == "highlight" || mot == "chcbpat")
            e.fond = static_cast<int>(n);
        else if (mot == "pard")
            MetsAlignement(e, Alignement::Gauche);
        else if (mot == "ql")
            MetsAlignement(e, Alignement::Gauche);
        else if (mot == "qr")
            MetsAlignement(e, Alignement::Droite);
        else if (mot == "qc")
            MetsAlignement(e, Alignement::Centre);
        else if (mot == "qj")
            MetsAlignement(e, Alignement::Justifie);
    }

    // Applied at once to the paragraph being read as well as to the state, so that \qc also counts
    // when the paragraph already has its text or never gets any.
    void MetsAlignement(Etat& e, Alignement a) {
        e.alignement = a;
        monTexte.paragraphes.back().alignement = a;
    }

    // ---- Text
    void EmetOctet(unsigned char octet) {
        if (octet < 0x80) {
            Emet(octet);
            return;
        }
        EncodageTexte enc = monEncodage;
        const Etat& e = EtatCourant();
        // The font is the one chosen by \f, else the one of \deff, else none. Its own encoding
        // wins over the document's: with \fcharset77 on that font, byte 8E is read as Mac OS Roman
        // and gives é even after \ansi.
        const int numero = e.police >= 0 ? e.police : static_cast<int>(monPoliceDefaut.value_or(-1));
        if (auto it = mesPolices.find(numero); it != mesPolices.end() && it->second.encodage)
            enc = *it->second.encodage;
        Emet(monDecodeur.Decode(octet, enc));
    }

    void Emet(char16_t c) {
        // Control characters have no place in a document (a tab is written \tab); DEL is one of them,
        // and the writer has no form for it.
        if ((c < 0x20 && c != u'\t') || c == 0x7F)
            return;
        Etat& e = EtatCourant();
        // In the font table a semicolon ends an entry, and characters that come before any \f are
        // dropped, as there is no font to name. The colour table needs only its semicolons, since
        // its values come from control words.
        switch (e.destination) {
        case Destination::Ignoree:
            return;
        case Destination::Polices:
            if (c == u';') {
                RangePolice();
                monNumeroPolice = -1;
            } else if (monNumeroPolice >= 0)
                monNomPolice += c;
            return;
        case Destination::Couleurs:
            if (c == u';') {
                // An empty entry is stored as none, so that the indexes used by \cf stay right:
                // ;\red255\green128\blue0; gives none at 0 and FF8000 at 1. A component left out
                // counts as 0.
                if (monRouge >= 0 || monVert >= 0 || monBleu >= 0)
                    mesCouleurs.push_back((std::max(monRouge, 0) << 16) | (std::max(monVert, 0) << 8) |
                                          std::max(monBleu, 0));
                else
                    mesCouleurs.push_back(std::nullopt);
                monRouge = monVert = monBleu = -1;
            }
            return;
        case Destination::PieceJointe:
            if (!monNomPieceJointeFini)
                monNomPieceJointe += c;
            return;
        case Destination::Texte:
            break;
        }
        // The attachment already has its segment, so the mark character that follows its group in
        // the file would be a second one. Only the first text character after the group is looked
        // at; a later one is kept as text.
        if (monAttendMarquePieceJointe) {
            monAttendMarquePieceJointe = false;
            if (c == 0x00AC || c == TexteRiche::kCaracterePieceJointe)
                return;
        }

        Paragraphe& p = monTexte.paragraphes.back();
        p.alignement = e.alignement;
        FormatCaracteres f = FormatCourant(e);
        // Characters of the same format join the last segment instead of making one each. An
        // attachment's segment is never extended, as it stands for exactly one mark character.
        if (!p.segments.empty() && p.segments.back().pieceJointe.empty() && p.segments.back().format == f)
            p.segments.back().texte += c;
        else
            p.segments.push_back(Segment{std::u16string(1, c), std::move(f), {}});
    }

    FormatCaracteres FormatCourant(const Etat& e) const {
        FormatCaracteres f;
        const int numero = e.police >= 0 ? e.police : static_cast<int>(monPoliceDefaut.value_or(-1));
        if (auto it = mesPolices.find(numero); it != mesPolices.end())
            f.police = it->second.nom;
        f.taille = e.taille;
        f.gras = e.gras;
        f.italique = e.italique;
        f.souligne = e.souligne;
        const auto couleur = [&](int i) -> std::optional<std::uint32_t> {
            // Index 0 is the automatic colour and gives none, like an index outside the table; a
            // negative one fails the first test before the cast.
            if (i > 0 && static_cast<std::size_t>(i) < mesCouleurs.size())
                return mesCouleurs[static_cast<std::size_t>(i)];
            return std::nullopt;
        };
        f.couleur = couleur(e.couleur);
        f.fond = couleur(e.fond);
        return f;
    }

    // Closes the paragraph with the alignment in force and opens an empty one with the same, which
    // Emet then fills. An attachment's mark is not awaited across paragraphs.
    void FinParagraphe() {
        monTexte.paragraphes.back().alignement = EtatCourant().alignement;
        Paragraphe p;
        p.alignement = EtatCourant().alignement;
        monTexte.paragraphes.push_back(std::move(p));
        monAttendMarquePieceJointe = false;
    }

    // Leaves the table alone when no font is open, but always empties the buffer, so a second call
    // does no harm. An empty name does not erase one already stored.
    void RangePolice() {
        if (monNumeroPolice >= 0) {
            std::u16string nom = monNomPolice;
            while (!nom.empty() && nom.back() == u' ')
                nom.pop_back();
            while (!nom.empty() && nom.front() == u' ')
                nom.erase(0, 1);
            if (!nom.empty())
                mesPolices[monNumeroPolice].nom = nom;
        }
        monNomPolice.clear();
    }

    // The name is meant for a file of the document's folder, so one that could not be an entry
    // there ends the reading with an error. The format comes from the surrounding group, as the
    // attachment's own has just closed.
    void AjoutePieceJointe(const Etat& e) {
        std::u16string nom = monNomPieceJointe;
        while (!nom.empty() && (nom.back() == u' ' || nom.back() == u'\t'))
            nom.pop_back();
        while (!nom.empty() && nom.front() == u' ')
            nom.erase(0, 1);
        const std::string utf8 = UniChaine(nom).EnUTF8();
        if (utf8.empty() || utf8 == "." || utf8 == ".." || utf8.find('/') != std::string::npos ||
            utf8.find('\0') != std::string::npos || utf8.size() > 255)
            Erreur(_Tr("Le nom d'une pièce jointe est invalide."), monPos);
        Etat parent = mesEtats.empty() ? e : mesEtats.back();
        Paragraphe& p = monTexte.paragraphes.back();
        p.segments.push_back(
            Segment{std::u16string(1, TexteRiche::kCaracterePieceJointe), FormatCourant(parent), utf8});
        monAttendMarquePieceJointe = true;
    }

    std::string_view monRTF;
    std::size_t monPos = 0;
    std::vector<Etat> mesEtats;
    TexteRiche monTexte;
    int monASauter = 0;
    EncodageTexte monEncodage = EncodageTexte::WindowsLatin1;
    // One converter per code page for the whole document, not one per \'hh byte.
    DecodeurOctets monDecodeur;
    // None until \deff is read; 0 is a valid font number, so it cannot stand for none.
    std::optional<long> monPoliceDefaut;
    std::map<long, Police> mesPolices;
    long monNumeroPolice = -1;
    std::u16string monNomPolice;
    // Colours as RRGGBB, none for an entry left empty; the position is the number that \cf and \cb
    // use.
    std::vector<std::optional<std::uint32_t>> mesCouleurs;
    int monRouge = -1, monVert = -1, monBleu = -1;
    std::u16string monNomPieceJointe;
    bool monNomPieceJointeFini = false;
    bool monAttendMarquePieceJointe = false;
};

} // namespace

TexteRiche FormatRTF::Lis(std::string_view rtf) {
    return Analyseur(rtf).Lis();
}
