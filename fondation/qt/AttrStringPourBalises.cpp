/*
 * Converts the light markup in one pass, without building a tree. Convertis cuts the text into
 * tags and plain stretches; Balise changes the state, and Texte writes with the style on top of
 * the current stack. The main text and the author part each have a stack and an output, and
 * monAuteurCourant chooses between them. An opening tag generally pushes a style and its closing
 * tag pops one, so an opening tag without visible effect must push too.
 */
#include "fondation/qt/AttrStringPourBalises.h"

#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/FontesNommees.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLoggingCategory>

#include <string_view>
#include <vector>

Q_LOGGING_CATEGORY(lcBalises, "quillane.balises")

namespace {

// The single-precision 1.2 of the small capitals' size.
constexpr double kFacteurPetitesCapitales = static_cast<double>(1.2f);
constexpr double kDecalageExposant = 5;
constexpr std::u16string_view kSeparateurAuteur = u" \u2014\u00A0";
constexpr std::u16string_view kLosange = u" \u25C6";

// Serves for one conversion: Convertis fills the two public outputs, which the caller then moves
// out.
class Convertisseur {
public:
    Convertisseur(const UniChaine& famille, double taille, bool avecAuteur)
        : maFamille(famille == UniChaine("HelveticaNeue") ? UniChaine("Helvetica Neue") : famille),
          maTaille(taille == 0 ? DonneTailleInterface() : taille), maTailleMini(DonneTailleMiniBalises()),
          monAvecAuteur(avecAuteur) {
        AttributsTexte base;
        // Police reads maFamille, already set by the initialiser list.
        base.police = Police(maTaille, false);
        base.couleur = CouleurRVBA{0, 0, 0, 128};
        maPilePrincipale.push_back(base);
        AttributsTexte baseAuteur = base;
        StyleParagraphe paragraphe;
        paragraphe.coupure = StyleParagraphe::kTronqueFin;
        baseAuteur.paragraphe = paragraphe;
        maPileAuteur.push_back(baseAuteur);
    }

    void Convertis(const std::u16string& texte) {
        std::size_t i = 0;
        while (i < texte.size()) {
            if (texte[i] == u'<') {
                // In "a < b <i>c</i>" the first "<" meets another "<" before any ">", so "< b " is
                // written as text and <i> is still read as a tag.
                if (const std::size_t fin = DonneFinBalise(texte, i); fin != std::u16string::npos) {
                    Balise(std::u16string_view(texte).substr(i, fin - i + 1));
                    i = fin + 1;
                    continue;
                }
            }
            // Text up to the next "<" (past this one when it opened no tag).
            std::size_t fin = texte.find(u'<', i + 1);
            if (fin == std::u16string::npos)
                fin = texte.size();
            // The search for the next "<" started at i + 1, so at least one character is consumed
            // and the loop advances.
            Texte(texte.substr(i, fin - i));
            i = fin;
        }
    }

    TexteAttribue principal;
    TexteAttribue auteur;

private:
    using Pile = std::vector<AttributsTexte>;

    PoliceTexte Police(double taille, bool italique, const UniChaine* famille = nullptr) const {
        PoliceTexte police;
        police.famille = famille ? *famille : maFamille;
        police.taille = taille;
        police.italique = italique;
        return police;
    }

    Pile& PileCourante() { return monAuteurCourant ? maPileAuteur : maPilePrincipale; }
    // Null when the author part has nowhere to go.
    TexteAttribue* SortieCourante() {
        if (!monAuteurCourant)
            return &principal;
        return monAvecAuteur ? &auteur : nullptr;
    }

    void Ecris(const std::u16string& texte) {
        Pile& pile = PileCourante();
        // When the author part is dropped the text goes nowhere, but Balise still keeps the author
        // stack, so the closing tags match.
        if (TexteAttribue* sortie = SortieCourante(); sortie && !texte.empty())
            sortie->AjouteFin(UniChaine(texte), pile.empty() ? AttributsTexte() : pile.back());
    }

    void Texte(std::u16string texte) {
        // Entities are decoded after the tags have been cut out: "&#60;i&#62;" shows as "<i>" and
        // opens nothing.
        for (const auto& [entite, caractere] : {std::pair{std::u16string_view(u"&#60;"), u'<'},
                                                std::pair{std::u16string_view(u"&#62;"), u'>'}}) {
            for (std::size_t p = texte.find(entite); p != std::u16string::npos; p = texte.find(entite, p + 1))
                texte.replace(p, entite.size(), 1, caractere);
        }
        if (mesPetitesCapitales)
            texte = UniChaine(std::move(texte)).Majuscules().u16();
        Ecris(texte);
    }

    // Copies the top, changes the copy, pushes it; nothing on an empty stack.
    template <class Changement> void Pousse(Pile& pile, Changement changement) {
        if (pile.empty())
            return;
        AttributsTexte copie = pile.back();
        changement(copie);
        pile.push_back(std::move(copie));
    }
    // Replaces the whole font and keeps the other attributes: <i> inside <sup> returns to full
    // size but stays raised, and <sub> inside <i> is upright.
    void PoussePolice(Pile& pile, const PoliceTexte& police) {
        Pousse(pile, [&](AttributsTexte& a) { a.police = police; });
    }
    void Depile() {
        Pile& pile = PileCourante();
        // The bottom entry is the base style and stays, so surplus closing tags do no more than
        // return to it.
        if (pile.size() >= 2)
            pile.pop_back();
    }

    void Balise(std::u16string_view balise) {
        Pile& pile = PileCourante();
        if (balise == u"<m>") {
            // Italic, except inside <pn>, where the small text stays upright.
            PoussePolice(pile, Police(maTailleMini, !monOrnement));
        } else if (balise == u"<sub>") {
            PoussePolice(pile, Police(maTailleMini, false));
        } else if (balise == u"<sup>") {
            Pousse(pile, [&](AttributsTexte& a) {
                a.decalageLigneBase = kDecalageExposant;
                a.police = Police(maTailleMini, false);
            });
        } else if (balise == u"<s>") {
            // With a mini size of 8 points, the capitals are about 9.6 points. The flag makes
            // Texte convert to upper case, which the style itself does not carry.
            PoussePolice(pile, Police(kFacteurPetitesCapitales * maTailleMini, false));
            mesPetitesCapitales = true;
        } else if (balise == u"<i>") {
            PoussePolice(pile, Police(maTaille, true));
        } else if (balise == u"<au>") {
            // The switch comes first so that Ecris writes the separator to the author part, still
            // in its upright base style. `pile` was taken before the switch and still refers to
            // the main stack, hence maPileAuteur by name below.
            monAuteurCourant = true;
            Ecris(std::u16string(kSeparateurAuteur));
            PoussePolice(maPileAuteur, Police(maTaille, true));
        } else if (balise == u"<tf>" || balise == u"<us>") {
            // An unchanged copy, so that the closing tag pops it and not the style around it.
            Pousse(pile, [](AttributsTexte&) {});
        } else if (balise == u"<pn>") {
            static const UniChaine kZapf("Zapf Dingbats");
            PoussePolice(pile, Police(maTailleMini, false, &kZapf));
            monOrnement = true;
        } else if (balise == u"<formul_remarque>" || balise == u"</formul_remarque>") {
            // Nothing: the remark's own styles say it all.
        } else if (balise == u"</pn>") {
            monOrnement = false;
            if (pile.size() >= 2) {
                // Written before the pop, so that the diamond takes the style on top, the
                // ornament's when <pn> was the last one opened.
                Ecris(std::u16string(kLosange));
                Depile();
            }
        } else if (balise.starts_with(u"</au>")) {
            if (pile.size() >= 2) {
                // The pop comes before the flag is cleared: Depile follows the flag and would
                // otherwise take a style off the main stack.
                Depile();
                monAuteurCourant = false;
            }
        } else if (balise.starts_with(u"</s>")) {
            mesPetitesCapitales = false;
            Depile();
        } else if (balise.starts_with(u"</")) {
            Depile();
        } else {
            qCWarning(lcBalises).noquote() << QStringLiteral("Balise non traitée : %1")
                                                  .arg(QString::fromUtf16(balise.data(), balise.size()));
            // Its closing tag will pop it.
            Pousse(pile, [](AttributsTexte&) {});
        }
    }

    UniChaine maFamille;
    double maTaille;
    double maTailleMini;
    bool monAvecAuteur;
    Pile maPilePrincipale;
    Pile maPileAuteur;
    bool monAuteurCourant = false;
    bool mesPetitesCapitales = false;
    bool monOrnement = false;
};

} // namespace

std::size_t DonneFinBalise(std::u16string_view texte, std::size_t debut) {
    // For "<i>" at 0 the result is 2. For "< b <i>" at 0 it is npos: the "<" at 4 comes before the
    // ">" at 6.
    const std::size_t fin = texte.find(u'>', debut + 1);
    const std::size_t suivant = texte.find(u'<', debut + 1);
    return fin != std::u16string_view::npos && (suivant == std::u16string_view::npos || fin < suivant)
               ? fin
               : std::u16string_view::npos;
}

double DonneTailleMiniBalises() {
    const QFont mini = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    // Qt gives a point size of -1 for a font set in pixels; QFontInfo then supplies the size of
    // the font actually used.
    return mini.pointSizeF() > 0 ? mini.pointSizeF() : QFontInfo(mini).pointSizeF();
}

TexteAttribue AttrStringPourBalises(const UniChaine& texte, const UniChaine& famille,
                                    std::optional<TexteAttribue>* auteur, double taille) {
    Convertisseur convertisseur(famille, taille, auteur != nullptr);
    convertisseur.Convertis(texte.u16());
    if (auteur) {
        // Resets explicitly, so that a value the caller's variable held before does not pass for
        // this text's author.
        if (convertisseur.auteur.EstVide())
            auteur->reset();
        else
            *auteur = std::move(convertisseur.auteur);
    }
    // A member of a local object is not moved implicitly on return, hence the std::move.
    return std::move(convertisseur.principal);
}
