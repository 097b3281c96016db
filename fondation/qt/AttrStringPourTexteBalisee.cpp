/*
 * Turns a lightly tagged string into attributed text in one pass, without building a tree. Lecteur
 * collects characters in monEnCours and, when a style or link changes, hands the finished run to
 * the GenerateurTexteBalise, whose answer is appended to resultat. Open styles are counters, so
 * nested tags of one kind need as many closings. Lis must be followed by Termine, which delivers a
 * link still open at the end.
 */
#include "fondation/qt/AttrStringPourTexteBalisee.h"

#include "fondation/InterpreteurChaineSemantique.h"
#include "fondation/qt/AttrStringPourBalises.h"

#include <string>
#include <string_view>

namespace {

// The underline of a link drawn at half the text's strength.
constexpr double kOpaciteSoulignementLien = 0.5;

class Lecteur {
public:
    // Keeps only a reference: the generator must outlive the reader.
    explicit Lecteur(const GenerateurTexteBalise& generateur) : monGenerateur(generateur) {}

    void Lis(std::u16string_view texte) {
        std::size_t i = 0;
        while (i < texte.size()) {
            if (texte[i] == u'<') {
                // For a b tag at i = 0, fin is 2: the tag is the one character between, and
                // reading resumes at 3. With no end found, the bracket falls through and is kept
                // as text.
                if (const std::size_t fin = DonneFinBalise(texte, i); fin != std::u16string_view::npos) {
                    Balise(texte.substr(i + 1, fin - i - 1), texte.substr(fin + 1));
                    i = fin + 1;
                    continue;
                }
            }
            if (texte[i] == u'&') {
                // The pair holds the decoded text and the number of source characters to skip; an
                // ampersand that starts no readable entity is kept as it stands.
                if (const auto entite = sdd::detail::LisEntite(texte, i)) {
                    monEnCours += entite->first.u16();
                    i += static_cast<std::size_t>(entite->second);
                    continue;
                }
            }
            monEnCours += texte[i];
            ++i;
        }
        Vide();
    }

    // A link left open still shows its text.
    void Termine() {
        Vide();
        FinLien();
    }

    TexteAttribue resultat;

private:
    void Balise(std::u16string_view balise, std::u16string_view reste) {
        const bool fermante = !balise.empty() && balise.front() == u'/';
        if (fermante)
            balise.remove_prefix(1);
        const std::size_t espace = balise.find(u' ');
        const std::u16string_view nom = balise.substr(0, espace);
        if (nom == u"b") {
            Change(monGras, fermante);
            // The main word ends with the first bold run; the window may set the rest small.
            if (fermante && monGras == 0 && !monMotPrincipalVu) {
                monMotPrincipalVu = true;
                if (monGenerateur.veutPetitApresMotPrincipalAvecAjout(UniChaine(reste)))
                    monPetitApresMot = true;
            }
        } else if (nom == u"i") {
            Change(monItalique, fermante);
        } else if (nom == u"petit" || nom == u"small") {
            Change(monPetit, fermante);
        } else if (nom == u"a") {
            // Sent while monDansLien still has its old value: text before an opening tag goes to
            // resultat, text before a closing one to the link.
            Vide();
            if (fermante) {
                FinLien();
            } else {
                monAdresse = Attribut(balise, u"href");
                monAltTexte = Attribut(balise, u"title");
                monDansLien = true;
            }
        }
        // Any other tag says nothing to these texts.
    }

    // A style opened or closed; a closing tag of a style not open changes nothing.
    void Change(int& niveau, bool fermante) {
        if (fermante && niveau == 0)
            return;
        // The pending text still belongs to the old style, so it must go out before the counter
        // moves.
        Vide();
        niveau += fermante ? -1 : 1;
    }

    // Searches for name, equals sign and quote as one key. In a href="x" the key starts at 2 and
    // is 6 long, so the value starts at 8 and ends at 9. An absent attribute gives an empty
    // string, a missing end quote the rest of the tag.
    static std::u16string Attribut(std::u16string_view balise, std::u16string_view nom) {
        std::u16string cle(nom);
        cle += u"=\"";
        const std::size_t debut = balise.find(cle);
        if (debut == std::u16string_view::npos)
            return {};
        const std::size_t valeur = debut + cle.size();
        const std::size_t fin = balise.find(u'"', valeur);
        return std::u16string(balise.substr(valeur, fin == std::u16string_view::npos ? fin : fin - valeur));
    }

    bool Petit() const { return monPetit > 0 || monPetitApresMot; }

    void Vide() {
        if (monEnCours.empty())
            return;
        // A link's text is held back until FinLien, so that genereLien gets it in one piece even
        // when tags cut it into several runs.
        if (monDansLien) {
            monTexteLien += monEnCours;
        } else {
            resultat += monGenerateur.genereSegment(UniChaine(monEnCours), monGras > 0, Petit(), monItalique > 0);
        }
        monEnCours.clear();
    }

    void FinLien() {
        if (!monDansLien)
            return;
        monDansLien = false;
        const UniChaine texte(monTexteLien), adresse(monAdresse), alt(monAltTexte);
        const bool style = monGras > 0 || monItalique > 0 || Petit();
        std::optional<TexteAttribue> lien =
            style ? monGenerateur.genereLien(adresse, texte, alt, kOpaciteSoulignementLien, Petit(), monGras > 0,
                                             monItalique > 0)
                  : monGenerateur.genereLien(adresse, texte, alt, kOpaciteSoulignementLien);
        // When the generator makes no link, the text goes out as an ordinary segment, or not at
        // all if it is empty.
        if (lien)
            resultat += *lien;
        else if (!texte.EstVide())
            resultat += monGenerateur.genereSegment(texte, monGras > 0, Petit(), monItalique > 0);
        monTexteLien.clear();
    }

    const GenerateurTexteBalise& monGenerateur;
    std::u16string monEnCours;
    int monGras = 0;
    int monItalique = 0;
    int monPetit = 0;
    bool monMotPrincipalVu = false;
    // No tag clears this: once set, the text stays small up to its end.
    bool monPetitApresMot = false;
    bool monDansLien = false;
    std::u16string monAdresse, monAltTexte, monTexteLien;
};

} // namespace

TexteAttribue AttrStringPourTexteBalisee(const UniChaine& texte, const GenerateurTexteBalise& generateur, int) {
    Lecteur lecteur(generateur);
    lecteur.Lis(texte.Vue());
    lecteur.Termine();
    // A member of a local is not moved implicitly; without std::move the whole text would be
    // copied.
    return std::move(lecteur.resultat);
}
