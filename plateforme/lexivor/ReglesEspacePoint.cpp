// A full stop with no space after it between two words of the sentence's language ("minuit.elle",
// "done.we"), in both languages. Dotted names are left alone: abbreviations, file names and their
// extensions, domains, versions, anything chained with more dots.

#include "fondrel/Traduction.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "lexivor/Regles.h"

#include <algorithm>

namespace lexivor::detail {

namespace {

// What comes after the dot of a file name or a domain.
constexpr std::u16string_view kExtensions[] = {
    u"avi",  u"bak",  u"c",       u"ca",  u"cfg",     u"ch",   u"com",   u"conf", u"cpp", u"css", u"csv",
    u"d",    u"deb",  u"desktop", u"doc", u"docx",    u"edu",  u"eu",    u"exe",  u"fr",  u"gif", u"git",
    u"go",   u"gov",  u"gz",      u"h",   u"htm",     u"html", u"info",  u"ini",  u"int", u"io",  u"iso",
    u"java", u"jpeg", u"jpg",     u"js",  u"json",    u"lan",  u"local", u"lock", u"log", u"md",  u"mkv",
    u"mp3",  u"mp4",  u"net",     u"odt", u"ogg",     u"old",  u"org",   u"pdf",  u"php", u"pl",  u"png",
    u"py",   u"rb",   u"rpm",     u"rs",  u"service", u"sh",   u"svg",   u"tar",  u"tex", u"tmp", u"toml",
    u"tv",   u"txt",  u"uk",      u"wav", u"xml",     u"yaml", u"yml",   u"zip",
};

// Abbreviations that take a dot and may stand against the next word.
constexpr std::u16string_view kAbreviations[] = {
    u"al",  u"apr",  u"art",  u"av",  u"cf", u"chap", u"dr",  u"env", u"etc", u"ex",
    u"fig", u"ibid", u"max",  u"min", u"mr", u"mrs",  u"ms",  u"nb",  u"no",  u"op",
    u"pp",  u"ps",   u"resp", u"sec", u"st", u"tel",  u"tél", u"vol", u"vs",
};

// A plain word of the sentence's language that the dictionary knows: no capitals inside, no digit.
bool EstMotSimple(const ContexteRegles& c, int i) {
    if (!c.EstMot(i) || c.Info(i).langue != c.Langue() || !c.Info(i).connu || !c.Info(i).entree ||
        (c.J(i).drapeaux & (kJetonMajuscules | kJetonChiffres | kJetonElision)) || c.J(i).Longueur() < 2)
        return false;
    const std::u16string_view mot = c.Texte(i);
    return c.Minuscules(i).substr(1) == mot.substr(1);
}

// A sign that chains names: "fr.wikipedia.org", "/usr/lib.so", "nom@site.fr".
bool EstLien(const ContexteRegles& c, int i) {
    return c.EstSigne(i, u'.') || c.EstSigne(i, u'/') || c.EstSigne(i, u'@') || c.EstSigne(i, u'_') ||
           c.EstSigne(i, u'-') || c.EstSigne(i, u':') || c.EstSigne(i, u'\\');
}

} // namespace

void AppliqueEspaceApresPoint(ContexteRegles& c) {
    const eLangue langue = c.Langue();
    if (langue != kFrancais && langue != kAnglais)
        return;
    const int n = c.NombreJetons();
    for (int i = 1; i + 1 < n; ++i) {
        if (!c.EstSigne(i, u'.') || !c.Avant(i).empty() || !c.Apres(i).empty() || !c.Info(i).actif)
            continue;
        if (!EstMotSimple(c, i - 1) || !EstMotSimple(c, i + 1))
            continue;
        // Chained names, on either side.
        if ((i >= 2 && c.Avant(i - 1).empty() && EstLien(c, i - 2)) ||
            (i + 2 < n && c.Apres(i + 1).empty() && EstLien(c, i + 2)))
            continue;
        if (Dans(kAbreviations, c.Minuscules(i - 1)) || Dans(kExtensions, c.Minuscules(i + 1)))
            continue;
        DonneesDetection d = DetectionEspacement(i, UniChaine(u". "), false, false);
        d.titre = _Tr("Espace après le point", kContexte);
        d.description = _Tr("Une espace sépare le point du mot qui le suit.", kContexte);
        // English has no setting of its own for the spaces around signs: its spacing one governs.
        d.cleReglage = langue == kAnglais ? clesLing::kEspacesDoublesEN : clesLing::kEspacesPonctuation;
        c.Signale(std::move(d),
                  langue == kAnglais ? regles::kEspaceApresPointEN : regles::kEspaceApresPointFR);
    }
}

} // namespace lexivor::detail
