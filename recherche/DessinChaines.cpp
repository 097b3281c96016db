#include "recherche/DessinChaines.h"

#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dessin_chaines {

namespace {

// Formats are few (a font, a colour or two per list): each is built once and shared by the layouts.
const QTextCharFormat& DonneFormat(const AttributsTexte& attributs) {
    static std::vector<std::pair<AttributsTexte, QTextCharFormat>> formats;
    for (const auto& [a, f] : formats)
        if (a == attributs)
            return f;
    if (formats.size() >= 64)
        formats.clear();
    formats.emplace_back(attributs, VersQTextCharFormat(attributs));
    return formats.back().second;
}

// What the layouts take of a run's attributes: the backgrounds and baseline offsets are drawn by hand and
// the paragraph is the cell's, so they stay out of the formats.
AttributsTexte AttributsDeFormat(const AttributsTexte& attributs) {
    AttributsTexte a = attributs;
    a.Retire(AttributsTexte::kCouleurFond | AttributsTexte::kDecalageLigneBase | AttributsTexte::kParagraphe);
    return a;
}

// Whether a format holds nothing but a font and a colour: a layout can then take the font as its own and
// the colour from the pen.
bool NAQuePoliceEtCouleur(const AttributsTexte& format) {
    AttributsTexte autres = format;
    autres.Retire(AttributsTexte::kPolice | AttributsTexte::kCouleur);
    return autres.EstVide();
}

// The attributes of a text of one run that shapes and draws with nothing but a font and a colour (a
// summary, a count, the ellipsis, their selected forms): such a line needs no formats. Runs that differ
// only by what the layouts leave out (a highlight) keep their formats: one plain layout would not draw
// them the same.
std::optional<AttributsTexte> DonneFormatUnique(const TexteAttribue& texte) {
    if (texte.DonneRuns().size() > 1)
        return std::nullopt;
    if (texte.DonneRuns().empty())
        return AttributsTexte();
    AttributsTexte format = AttributsDeFormat(texte.DonneRuns().front().attributs);
    if (!NAQuePoliceEtCouleur(format))
        return std::nullopt;
    return format;
}

// A shaped line. One shaped without formats (`couleur` set or not, the font the layout's own) shapes as
// the same text with its one format would, and takes its colour, when it has one, from the pen.
struct LigneFaconnee {
    explicit LigneFaconnee(const QString& texte) : layout(texte) {}
    LigneFaconnee(const QString& texte, const QFont& police) : layout(texte, police) {}
    QTextLayout layout;
    std::optional<QColor> couleur;
};

// Draws `ligne` with its top left at `point`.
void DessineLigne(QPainter& peintre, const LigneFaconnee& ligne, const QPointF& point) {
    if (!ligne.couleur) {
        ligne.layout.draw(&peintre, point);
        return;
    }
    const QPen avant = peintre.pen();
    peintre.setPen(*ligne.couleur);
    ligne.layout.draw(&peintre, point);
    peintre.setPen(avant);
}

// The text of one line, with `police` as its only font or else with the formats of its runs.
// `largeur` > 0: laid out on lines of that width instead.
std::unique_ptr<LigneFaconnee> FaisLayout(const TexteAttribue& texte, double largeur, const QFont* police) {
    std::unique_ptr<LigneFaconnee> ligne = police ? std::make_unique<LigneFaconnee>(VersQString(texte.DonneTexte()), *police)
                                                  : std::make_unique<LigneFaconnee>(VersQString(texte.DonneTexte()));
    QTextLayout* layout = &ligne->layout;
    if (!police) {
        QList<QTextLayout::FormatRange> formats;
        formats.reserve(static_cast<qsizetype>(texte.DonneRuns().size()));
        for (const TexteAttribue::Run& run : texte.DonneRuns())
            formats.append({static_cast<int>(run.debut), static_cast<int>(run.longueur),
                            DonneFormat(AttributsDeFormat(run.attributs))});
        layout->setFormats(formats);
    }
    // Measuring, cutting and drawing then read the same glyphs: shaped once, not again per use.
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(largeur > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
        l.setLineWidth(largeur > 0 ? largeur : 1e7);
        if (largeur <= 0)
            break;
    }
    layout->endLayout();
    return ligne;
}

// Shaped layouts kept for repaints (scrolling back, hover, a selection moving paint the same strings
// again), least recently used out first. The key is what shapes them: the attributed string, the line
// width and the application font the runs without a family fall back to; the selected form is a string
// of its own. Main thread, like the fonts.
class CacheLayouts {
public:
    std::shared_ptr<const LigneFaconnee> Donne(const TexteAttribue& texte, double largeur) {
        const QFont police = QGuiApplication::font();
        if (police != maPolice) {
            Vide();
            maPolice = police;
        }
        // Looked up without copying the string: only a string shaped anew is kept as a key.
        if (const auto it = mesEntrees.find(ClefVue{&texte, largeur}); it != mesEntrees.end()) {
            monOrdre.splice(monOrdre.begin(), monOrdre, it->second.position);
            return it->second.ligne;
        }
        if (mesEntrees.size() >= kEntreesMax) {
            mesEntrees.erase(*monOrdre.back());
            monOrdre.pop_back();
        }
        std::shared_ptr<LigneFaconnee> ligne;
        if (const std::optional<AttributsTexte> format = DonneFormatUnique(texte)) {
            ligne = FaisLayout(texte, largeur, &DonnePolice(format->police));
            if (format->couleur)
                ligne->couleur = VersQColor(*format->couleur);
        } else {
            ligne = FaisLayout(texte, largeur, nullptr);
        }
        const auto it = mesEntrees.emplace(Clef{texte, largeur}, Entree{ligne, {}}).first;
        monOrdre.push_front(&it->first);
        it->second.position = monOrdre.begin();
        return ligne;
    }

    void Vide() {
        mesEntrees.clear();
        monOrdre.clear();
        mesPolices.clear();
        maPolice = QFont();
    }

private:
    // The font a format of `police` alone gives a layout, resolved once: a font made anew for each
    // line resolves its face again.
    const QFont& DonnePolice(const std::optional<PoliceTexte>& police) {
        for (const auto& [p, f] : mesPolices)
            if (p == police)
                return f;
        AttributsTexte attributs;
        attributs.police = police;
        mesPolices.emplace_back(police, DonneFormat(attributs).font().resolve(QFont()));
        return mesPolices.back().second;
    }

    // A few screens of rows, each with its title, summary pieces and cut lines.
    static constexpr std::size_t kEntreesMax = 2048;
    struct Clef {
        TexteAttribue texte;
        double largeur;
        friend bool operator==(const Clef&, const Clef&) = default;
    };
    struct ClefVue {
        const TexteAttribue* texte;
        double largeur;
    };
    static std::size_t Hache(const TexteAttribue& texte, double largeur) {
        const UniChaine& t = texte.DonneTexte();
        const std::size_t h = qHashBits(t.Donnees(), static_cast<std::size_t>(t.Longueur()) * sizeof(char16_t));
        return qHashMulti(h, largeur, texte.DonneRuns().size());
    }
    struct HacheClef {
        using is_transparent = void;
        std::size_t operator()(const Clef& c) const { return Hache(c.texte, c.largeur); }
        std::size_t operator()(const ClefVue& c) const { return Hache(*c.texte, c.largeur); }
    };
    struct EgaleClef {
        using is_transparent = void;
        bool operator()(const Clef& a, const Clef& b) const { return a == b; }
        bool operator()(const ClefVue& a, const Clef& b) const { return a.largeur == b.largeur && *a.texte == b.texte; }
        bool operator()(const Clef& a, const ClefVue& b) const { return (*this)(b, a); }
    };
    struct Entree {
        std::shared_ptr<const LigneFaconnee> ligne;
        std::list<const Clef*>::iterator position;
    };
    std::unordered_map<Clef, Entree, HacheClef, EgaleClef> mesEntrees;
    std::list<const Clef*> monOrdre;
    QFont maPolice;
    // Few: the fonts of one or two lists.
    std::vector<std::pair<std::optional<PoliceTexte>, QFont>> mesPolices;
};

std::shared_ptr<const LigneFaconnee> DonneLayout(const TexteAttribue& texte, double largeur = 0) {
    // Never destroyed: an application object that outlives the function's statics (one of its own, at
    // the program's end) still empties it. The layouts hold font engines: they go with the application,
    // not after it.
    static CacheLayouts* const cache = [] {
        auto* nouveau = new CacheLayouts;
        qAddPostRoutine([] { cache->Vide(); });
        return nouveau;
    }();
    return cache->Donne(texte, largeur);
}

double LargeurLayout(const QTextLayout& layout) {
    return layout.lineCount() ? layout.lineAt(0).naturalTextWidth() : 0;
}

// Whether a text of several runs can be shaped run by run: the layouts shape each run of other
// attributes as an item of its own anyway (no kerning across), so runs of a font and a colour laid side
// by side give the same glyphs at the same places, each with its font resolved once instead of once per
// item and per drawing. Not for right-to-left scripts, which the line reorders across its runs.
bool SeFaconneRunParRun(const TexteAttribue& texte) {
    if (texte.DonneRuns().size() < 2)
        return false;
    const char16_t* unites = texte.DonneTexte().Donnees();
    for (long i = 0; i < texte.Longueur(); ++i)
        if (unites[i] >= 0x0590)
            return false;
    const AttributsTexte* precedent = nullptr;
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        const AttributsTexte format = AttributsDeFormat(run.attributs);
        if (!NAQuePoliceEtCouleur(format))
            return false;
        // Runs that differ only by what the layouts leave out (a highlight) keep one layout with their
        // formats: laid run by run they would not draw the same.
        if (precedent && AttributsDeFormat(*precedent) == format)
            return false;
        precedent = &run.attributs;
    }
    return true;
}

// One line of a text: a single layout, or one per run laid side by side.
struct LigneComposee {
    struct Partie {
        std::shared_ptr<const LigneFaconnee> ligne;
        long debut = 0;
        long longueur = 0;
        double x = 0;
    };
    std::vector<Partie> parties;
    double largeur = 0;
    long longueur = 0;

    // The cursor's x before `position`.
    double XDe(long position) const {
        for (const Partie& p : parties)
            if (position < p.debut + p.longueur || &p == &parties.back())
                return p.x + p.ligne->layout.lineAt(0).cursorToX(static_cast<int>(position - p.debut));
        return 0;
    }
    // The cursor nearest `x`, between characters.
    long CurseurA(double x) const {
        for (const Partie& p : parties)
            if (x < p.x + LargeurLayout(p.ligne->layout) || &p == &parties.back())
                return p.debut + p.ligne->layout.lineAt(0).xToCursor(x - p.x, QTextLine::CursorBetweenCharacters);
        return 0;
    }
    // Draws the line with its baseline at `ligneBase`, from `x`.
    void Dessine(QPainter& peintre, double x, double ligneBase) const {
        for (const Partie& p : parties)
            DessineLigne(peintre, *p.ligne, QPointF(x + p.x, ligneBase - p.ligne->layout.lineAt(0).ascent()));
    }
};

LigneComposee DonneLigne(const TexteAttribue& texte) {
    LigneComposee ligne;
    ligne.longueur = texte.Longueur();
    if (!SeFaconneRunParRun(texte)) {
        ligne.parties.push_back({DonneLayout(texte), 0, texte.Longueur(), 0});
        ligne.largeur = LargeurLayout(ligne.parties.back().ligne->layout);
        return ligne;
    }
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        ligne.parties.push_back({DonneLayout(texte.SousTexte(run.debut, run.longueur)), run.debut, run.longueur, ligne.largeur});
        ligne.largeur += LargeurLayout(ligne.parties.back().ligne->layout);
    }
    return ligne;
}

// How many characters of `texte` likely fill `largeur`: glyphs are seldom narrower than 0.4 em on
// average over a line; a point is 4/3 of a pixel on the 96-dpi surfaces the lists paint on (a wrong
// guess only costs one more try).
long LongueurEstimee(const TexteAttribue& texte, double largeur) {
    const std::optional<PoliceTexte>& police = texte.DonneAttributsA(0).police;
    const double taille = police && police->taille > 0 ? police->taille : QGuiApplication::font().pointSizeF();
    const double em = std::max(1.0, taille) * 4 / 3;
    return static_cast<long>(std::ceil(std::max(0.0, largeur) / (0.4 * em))) + 2;
}

// `longueur` moved past a surrogate pair it would split.
long SansCouperPaire(const TexteAttribue& texte, long longueur) {
    return longueur < texte.Longueur() && QChar::isHighSurrogate(texte.DonneTexte().Donnees()[longueur - 1])
               ? longueur + 1
               : longueur;
}

// The layout of the shortest start of `morceau` that overflows `largeur` (the whole of it when it fits),
// which becomes `morceau`: a long summary cut after a few words is not shaped to its end.
LigneComposee FaisLayoutDebordant(TexteAttribue& morceau, double largeur) {
    for (long longueur = LongueurEstimee(morceau, largeur); longueur < morceau.Longueur(); longueur *= 2) {
        longueur = SansCouperPaire(morceau, longueur);
        TexteAttribue debut = morceau.SousTexte(0, longueur);
        LigneComposee ligne = DonneLigne(debut);
        if (ligne.largeur > largeur) {
            morceau = std::move(debut);
            return ligne;
        }
    }
    return DonneLigne(morceau);
}

// The lengths of the first `nombre` lines `texte` is broken into at `largeur` (fewer when it ends
// before), from one layout of the shortest start of the text that decides them: the word after the
// last line must end inside that start, or it might have fitted whole.
std::vector<long> DonneCoupures(const TexteAttribue& texte, double largeur, int nombre) {
    if (texte.EstVide() || nombre <= 0)
        return {};
    const char16_t* unites = texte.DonneTexte().Donnees();
    for (long longueur = LongueurEstimee(texte, largeur) * std::max(1, nombre);; longueur *= 2) {
        longueur = std::min(SansCouperPaire(texte, longueur), texte.Longueur());
        const bool entier = longueur == texte.Longueur();
        std::shared_ptr<const LigneFaconnee> ligne =
            DonneLayout(entier ? texte : texte.SousTexte(0, longueur), std::max(1.0, largeur));
        const QTextLayout* layout = &ligne->layout;
        std::vector<long> coupures;
        long fin = 0;
        for (int i = 0; i < layout->lineCount() && static_cast<int>(coupures.size()) < nombre; ++i) {
            coupures.push_back(layout->lineAt(i).textLength());
            fin += coupures.back();
        }
        if (entier)
            return coupures;
        if (static_cast<int>(coupures.size()) == nombre)
            for (long i = fin; i < longueur; ++i)
                if (QChar::isSpace(unites[i]))
                    return coupures;
    }
}

// How many characters of the line stay before the token when it is cut to `largeur`: -1 when the
// line fits whole, -2 when even the token does not fit.
long DonneNombreGarde(const LigneComposee& ligne, double largeurJeton, double largeur) {
    if (ligne.largeur <= largeur)
        return -1;
    if (largeurJeton > largeur)
        return -2;
    const double place = largeur - largeurJeton;
    const long longueur = ligne.longueur;
    long garde = std::clamp<long>(ligne.CurseurA(place), 0, longueur);
    while (garde > 0 && ligne.XDe(garde) > place)
        --garde;
    while (garde + 1 < longueur && ligne.XDe(garde + 1) <= place)
        ++garde;
    return garde;
}

} // namespace

std::optional<TexteAttribue> TronqueChaine(const TexteAttribue& morceau, const TexteAttribue& jeton, double largeur) {
    const long garde = DonneNombreGarde(DonneLigne(morceau), DonneLargeur(jeton), largeur);
    if (garde == -1)
        return morceau;
    if (garde == -2)
        return std::nullopt;
    TexteAttribue tronque = morceau.SousTexte(0, garde);
    tronque += jeton;
    return tronque;
}

MesuresLigne MesureLigne(const TexteAttribue& texte) {
    MesuresLigne m;
    if (texte.EstVide())
        return m;
    m.hauteur = DonneHauteurLigne(texte, &m.ascendante);
    return m;
}

double DonneLargeur(const TexteAttribue& texte) {
    return texte.EstVide() ? 0 : DonneLigne(texte).largeur;
}

long SuggereCoupure(const TexteAttribue& texte, long debut, double largeur) {
    const TexteAttribue reste = texte.SousTexte(debut, texte.Longueur() - debut);
    const std::vector<long> coupures = DonneCoupures(reste, largeur, 1);
    return std::max(1L, coupures.empty() ? reste.Longueur() : coupures.front());
}

bool DessineChaine(QPainter& peintre, const TexteAttribue& texte, const QRectF& rect, bool tronque,
                   const QColor& couleurTexte) {
    if (texte.EstVide())
        return false;
    double ascendante = 0, descendante = 0;
    DonneHauteurLigne(texte, &ascendante, &descendante);
    const double ligneBase = rect.y() + ascendante;
    // The token is laid out once, only when a line is cut.
    std::shared_ptr<const LigneFaconnee> jeton;
    auto donneJeton = [&]() -> const LigneFaconnee& {
        if (!jeton) {
            TexteAttribue t(u"\u2026", texte.DonneAttributsA(texte.Longueur() - 1));
            t.RetireAttributs(0, 1, AttributsTexte::kDecalageLigneBase);
            jeton = DonneLayout(t);
        }
        return *jeton;
    };
    double x = rect.x();
    bool resultat = false;
    // Only the pen changes here (the clip of a cut line has its own saved state).
    const QPen crayon = peintre.pen();
    peintre.setPen(couleurTexte);
    long debut = 0;
    while (debut < texte.Longueur()) {
        // The piece runs while the baseline offset stays the same.
        long debutRun = 0, longueurRun = 0;
        const std::optional<double> decalage = texte.DonneAttributsA(debut, &debutRun, &longueurRun).decalageLigneBase;
        long fin = debutRun + longueurRun;
        while (fin < texte.Longueur() && texte.DonneAttributsA(fin, &debutRun, &longueurRun).decalageLigneBase == decalage)
            fin = debutRun + longueurRun;
        TexteAttribue morceau = texte.SousTexte(debut, fin - debut);
        const double place = rect.width() - (x - rect.x());
        const LigneComposee ligne = tronque ? FaisLayoutDebordant(morceau, place) : DonneLigne(morceau);
        long garde = -1;
        if (tronque && ligne.largeur > place)
            garde = DonneNombreGarde(ligne, LargeurLayout(donneJeton().layout), place);
        resultat = garde != -2;
        if (!resultat)
            break;
        const bool coupe = garde >= 0;
        const long visibles = coupe ? garde : morceau.Longueur();
        const double y = ligneBase - decalage.value_or(0);
        for (const TexteAttribue::Run& run : morceau.DonneRuns()) {
            if (!run.attributs.couleurFond || run.debut >= visibles)
                continue;
            const long finRun = std::min(run.debut + run.longueur, visibles);
            const double x1 = ligne.XDe(run.debut);
            const double x2 = ligne.XDe(finRun);
            // Only the composition changes: a whole saved state per highlight costs more than the fill.
            const QPainter::CompositionMode mode = peintre.compositionMode();
            peintre.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            peintre.fillRect(QRectF(x + x1, y - ascendante, x2 - x1, ascendante + descendante),
                             VersQColor(*run.attributs.couleurFond));
            peintre.setCompositionMode(mode);
        }
        if (!coupe) {
            ligne.Dessine(peintre, x, y);
            x += ligne.largeur;
            debut = fin;
            continue;
        }
        // The kept characters, then the token after them: the line is shaped once.
        const double finGarde = ligne.XDe(garde);
        peintre.save();
        peintre.setClipRect(QRectF(x, rect.y() - rect.height(), finGarde, rect.height() * 3), Qt::IntersectClip);
        ligne.Dessine(peintre, x, y);
        peintre.restore();
        const QTextLine ligneJeton = donneJeton().layout.lineAt(0);
        DessineLigne(peintre, donneJeton(), QPointF(x + finGarde, y - ligneJeton.ascent()));
        x += finGarde + ligneJeton.naturalTextWidth();
        break;
    }
    peintre.setPen(crayon);
    return resultat;
}

double BorneHauteurLigne(const TexteAttribue& texte, double hauteur) {
    const std::optional<StyleParagraphe>& style = texte.DonneAttributsA(0).paragraphe;
    return style && style->hauteurLigneMax > 0 ? std::min(hauteur, style->hauteurLigneMax) : hauteur;
}

void DessineResumay(QPainter& peintre, const TexteAttribue& resumay, const TexteAttribue& source,
                    const QRectF& cadre, int lignes, double ajoutHauteur, const QColor& couleurTexte,
                    bool commeChamp) {
    if (resumay.EstVide() || lignes <= 0)
        return;
    // The lines are cut in one pass; a start the pass did not give is cut on its own.
    const std::vector<long> coupures = DonneCoupures(resumay, cadre.width(), lignes - 1);
    std::size_t ligne = 0;
    long debutLigne = 0;
    const std::vector<disposition_cellules::MorceauResume> morceaux = disposition_cellules::DecoupeResume(
        resumay.Longueur(), lignes, [&](long debut) {
            if (ligne < coupures.size() && debut == debutLigne) {
                debutLigne += coupures[ligne];
                return coupures[ligne++];
            }
            ligne = coupures.size();
            return SuggereCoupure(resumay, debut, cadre.width());
        });
    std::vector<double> hauteurs;
    for (const auto& m : morceaux) {
        const TexteAttribue morceau = resumay.SousTexte(m.debut, m.longueur);
        const double hauteur = DonneHauteurLigneAvecInterligne(morceau) + ajoutHauteur;
        hauteurs.push_back(commeChamp ? BorneHauteurLigne(morceau, hauteur) : hauteur);
    }
    disposition_cellules::DisposeLignesResume(
        morceaux, hauteurs, lignes, cadre, DonneLargeur(source), !source.EstVide(),
        [&](long debut, long longueur, const QRectF& rect, bool tronque) {
            return DessineChaine(peintre, resumay.SousTexte(debut, longueur), rect, tronque, couleurTexte);
        },
        [&](const QRectF& rect) { DessineChaine(peintre, source, rect, true, couleurTexte); });
}

bool AppliqueFormeSelectionnee(bool selectionnee, bool ssiFocus, bool aLeFocus, bool fenetreActive,
                               bool parentActive) {
    if (!selectionnee)
        return false;
    return ((!ssiFocus || aLeFocus) && fenetreActive) || parentActive;
}

bool AppliqueFormeSelectionnee(const QStyleOptionViewItem& option, bool ssiFocus) {
    const QWidget* vue = option.widget;
    const QWidget* fenetre = vue ? vue->window() : nullptr;
    const QWidget* parent = fenetre && fenetre->parentWidget() ? fenetre->parentWidget()->window() : nullptr;
    const bool active = (option.state & QStyle::State_Active) != 0;
    return AppliqueFormeSelectionnee((option.state & QStyle::State_Selected) != 0, ssiFocus,
                                     vue ? vue->hasFocus() : true, active, parent && parent->isActiveWindow());
}

} // namespace dessin_chaines
