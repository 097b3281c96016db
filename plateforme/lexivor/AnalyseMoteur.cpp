#include "lexivor/AnalyseMoteur.h"

#include "fondrel/Traduction.h"
#include "lexivor/CacheMots.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/MotsPersonnels.h"
#include "lexivor/PhraseZone.h"

#include <algorithm>
#include <chrono>

namespace lexivor {

namespace {

const char16_t* CodeLangue(eLangue langue) {
    return langue == kFrancais ? u"fr" : langue == kAnglais ? u"en" : u"";
}

const char16_t* NomCategorie(eCategorieDetection c) {
    switch (c) {
    case kCategorieOrthographe:
        return u"orthographe";
    case kCategorieGrammaire:
        return u"grammaire";
    case kCategorieTypographie:
        return u"typographie";
    case kCategoriePonctuation:
        return u"ponctuation";
    case kCategorieStyle:
        return u"style";
    case kCategorieLangue:
        return u"langue";
    }
    return u"";
}

void AjouteEchappe(std::u16string& xml, std::u16string_view texte) {
    for (char16_t c : texte) {
        switch (c) {
        case u'&':
            xml += u"&amp;";
            break;
        case u'<':
            xml += u"&lt;";
            break;
        case u'>':
            xml += u"&gt;";
            break;
        case u'"':
            xml += u"&quot;";
            break;
        default:
            xml += c;
        }
    }
}

void AjouteAttribut(std::u16string& xml, std::u16string_view nom, std::u16string_view valeur) {
    xml += u' ';
    xml += nom;
    xml += u"=\"";
    AjouteEchappe(xml, valeur);
    xml += u'"';
}

void AjouteElement(std::u16string& xml, std::u16string_view nom, std::u16string_view texte) {
    xml += u'<';
    xml += nom;
    xml += u'>';
    AjouteEchappe(xml, texte);
    xml += u"</";
    xml += nom;
    xml += u'>';
}

std::u16string Nombre(long long n) {
    return UniChaine::DepuisNombre(n).u16();
}

// The proposal with the case of the word it replaces.
UniChaine AdapteCasse(const UniChaine& original, const UniChaine& proposition) {
    if (original.EstVide() || proposition.EstVide())
        return proposition;
    if (original.Longueur() > 1 && original == original.Majuscules() && original != original.Minuscules())
        return proposition.Majuscules();
    const UniChaine premiere = original.SousChaine(0, 1);
    if (premiere == premiere.Majuscules() && premiere != premiere.Minuscules()) {
        const UniChaine debut = proposition.SousChaine(0, 1);
        if (debut == debut.Minuscules())
            return debut.Majuscules() + proposition.SousChaine(1);
    }
    return proposition;
}

void AjouteListe(AnalysePhrase::ListeDetections& sortie, const std::vector<const DetectionMoteur*>& liste) {
    sortie.insert(sortie.end(), liste.begin(), liste.end());
}

} // namespace

AnalyseMoteur::AnalyseMoteur(const PhraseZone& phrase, eLangue langue, int nombreJetons)
    : maPhrase(phrase), maLangue(langue), mesJetons(static_cast<std::size_t>(std::max(nombreJetons, 0))) {
    maPhrase.Retiens();
}

AnalyseMoteur::~AnalyseMoteur() {
    maPhrase.Libere();
}

const Phrase* AnalyseMoteur::DonnePhrase() const {
    return &maPhrase;
}

// ---- Building

DetectionRegle* AnalyseMoteur::AjouteDetection(DonneesDetection donnees) {
    if (!EstJetonValide(donnees.jeton))
        return nullptr;
    mesDetections.push_back(std::make_unique<DetectionRegle>(std::move(donnees)));
    DetectionRegle* d = mesDetections.back().get();
    DonneesJeton& j = Jeton_(d->DonneJeton());
    switch (d->DonneGenre()) {
    case 2:
        j.typographie.push_back(d);
        break;
    case 4:
        j.style.push_back(d);
        break;
    default:
        j.autresLangue.push_back(d);
        for (Alternative& a : j.alternatives)
            (d->Donnees().secondaire ? a.secondaires : a.primaires).push_back(d);
    }
    // A detection over several tokens makes them one group, held by its first token.
    const int fin = d->Donnees().jetonFin;
    if (fin > d->DonneJeton() + 1 && EstJetonValide(fin - 1)) {
        const std::pair<int, int> groupe(d->DonneJeton(), fin - 1);
        if (std::find(mesGroupes.begin(), mesGroupes.end(), groupe) == mesGroupes.end())
            mesGroupes.push_back(groupe);
    }
    return d;
}

void AnalyseMoteur::AjouteAutresLangue(Alternative& a, const DonneesJeton& j) {
    for (const DetectionMoteur* d : j.autresLangue)
        (static_cast<const DetectionRegle*>(d)->Donnees().secondaire ? a.secondaires : a.primaires).push_back(d);
}

void AnalyseMoteur::AjouteGroupeJetons(int debut, int fin) {
    if (debut >= 0 && fin > debut && fin <= static_cast<int>(mesJetons.size()))
        mesSpans.emplace_back(debut, fin);
}

void AnalyseMoteur::DonneGroupesJetons(std::vector<std::pair<int, int>>& groupes) const {
    groupes.insert(groupes.end(), mesSpans.begin(), mesSpans.end());
}

bool AnalyseMoteur::EstGroupeActif(int jeton) const {
    for (const auto& [debut, fin] : mesSpans) {
        int premier = debut, dernier = debut;
        DonneGroupeJeton(debut, premier, dernier);
        if (premier == jeton)
            return true;
    }
    return false;
}

const DetectionMoteur* AnalyseMoteur::DonneDetectionSupplementaire(int jeton) const {
    if (!EstJetonValide(jeton))
        return nullptr;
    if (const auto it = mesSupplementaires.find(jeton); it != mesSupplementaires.end())
        return it->second.get();
    int debut = 0, fin = 0;
    const MotAnalyse* mot = DonneMot(jeton, -1, 0, debut, fin);
    std::vector<const Variante*> variantes;
    if (mot)
        mot->DonneVariantes(true, variantes);
    if (variantes.empty())
        return nullptr;
    DonneesDetection d = NouvelleDetection(1, kCategorieLangue, jeton);
    d.regle = "variante";
    d.langue = DonneLangueJeton(jeton);
    d.variante = true;
    d.erreur = false;
    d.peutNePlusSignaler = false;
    d.bitsIdentite = 0;
    d.texteOriginal = DonneTexteJeton(jeton);
    d.titre = _Tr("Autre graphie employée dans le texte");
    d.description = variantes.front()->DonneTexte(1);
    auto& detection = mesSupplementaires[jeton];
    detection = std::make_unique<DetectionRegle>(std::move(d));
    return detection.get();
}

void AnalyseMoteur::DonneArticlesGuides(int, const ListeDetections& detections, bool,
                                        std::vector<std::uint64_t>& articles) const {
    for (const DetectionMoteur* d : detections)
        if (d && d->DonneArticleGuide() != 0 &&
            std::find(articles.begin(), articles.end(), d->DonneArticleGuide()) == articles.end())
            articles.push_back(d->DonneArticleGuide());
}

void AnalyseMoteur::AjouteFauteOrthographe(DonneesDetection donnees, std::shared_ptr<CacheMots> cache,
                                           UniChaine mot) {
    if (!EstJetonValide(donnees.jeton))
        return;
    const int jeton = donnees.jeton;
    mesDetections.push_back(std::make_unique<DetectionRegle>(std::move(donnees)));
    DonneesJeton& j = Jeton_(jeton);
    j.orthographe = mesDetections.back().get();
    j.alternatives.assign(1, Alternative{});
    j.alternatives[0].primaires.push_back(j.orthographe);
    AjouteAutresLangue(j.alternatives[0], j);
    j.suggestionsPretes = false;
    if (cache) {
        cache->DemandeSuggestions(mot.Vue());
        mesSuggestionsEnAttente.push_back({jeton, std::move(cache), std::move(mot)});
    }
}

void AnalyseMoteur::AjouteAlternatives(int jeton, std::vector<DonneesDetection> parAlternative) {
    if (!EstJetonValide(jeton) || parAlternative.empty())
        return;
    DonneesJeton& j = Jeton_(jeton);
    std::vector<Alternative> alternatives;
    for (DonneesDetection& d : parAlternative) {
        d.jeton = jeton;
        mesDetections.push_back(std::make_unique<DetectionRegle>(std::move(d)));
        Alternative a;
        a.primaires.push_back(mesDetections.back().get());
        AjouteAutresLangue(a, j);
        alternatives.push_back(std::move(a));
    }
    j.alternatives = std::move(alternatives);
    j.courante = 0;
}

void AnalyseMoteur::AjouteExpression(std::unique_ptr<ExpressionRegle> expression) {
    mesExpressions.push_back(std::move(expression));
}

const InfoMot* AnalyseMoteur::AjouteInfoMot(InfoMot info) {
    mesInfos.push_back(std::move(info));
    return &mesInfos.back();
}

const MotAnalyse* AnalyseMoteur::AjouteMot(MotAnalyse mot) {
    mesMots.push_back(std::move(mot));
    return &mesMots.back();
}

void AnalyseMoteur::MetsMotsParLangue(const double mots[3]) {
    for (int i = 0; i < 3; ++i)
        mesMotsParLangue[i] = mots[i];
}

std::uint32_t AnalyseMoteur::DonneMasqueLangues() const {
    std::uint32_t masque = 0;
    for (int i = 0; i < 3; ++i)
        if (mesMotsParLangue[i] > 0)
            masque |= 1u << i;
    return masque;
}

void AnalyseMoteur::ConstruisAlternativesOrthographe(DonneesJeton& j,
                                                     const std::vector<UniChaine>& suggestions) {
    j.suggestionsPretes = true;
    if (!j.orthographe || suggestions.empty())
        return;
    std::vector<Alternative> alternatives;
    for (const UniChaine& s : suggestions) {
        DonneesDetection donnees = j.orthographe->Donnees();
        donnees.aCorrection = true;
        donnees.texteCorrige = AdapteCasse(donnees.texteOriginal, s);
        mesDetections.push_back(std::make_unique<DetectionRegle>(std::move(donnees)));
        Alternative a;
        a.primaires.push_back(mesDetections.back().get());
        AjouteAutresLangue(a, j);
        alternatives.push_back(std::move(a));
    }
    j.alternatives = std::move(alternatives);
    j.courante = std::min(j.courante, static_cast<int>(j.alternatives.size()) - 1);
    if (j.choisie >= static_cast<int>(j.alternatives.size()))
        j.choisie = -1;
}

void AnalyseMoteur::PrendsSuggestions(int delaiMs) {
    if (mesSuggestionsEnAttente.empty())
        return;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(delaiMs, 0));
    std::vector<EnAttente> restantes;
    for (EnAttente& e : mesSuggestionsEnAttente) {
        std::vector<UniChaine> suggestions;
        bool pret = e.cache->DonneSuggestions(e.mot.Vue(), suggestions);
        if (!pret) {
            const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
                limite - std::chrono::steady_clock::now());
            if (reste.count() > 0)
                pret = e.cache->AttendsSuggestions(e.mot.Vue(), reste, suggestions);
        }
        if (pret)
            ConstruisAlternativesOrthographe(Jeton_(e.jeton), suggestions);
        else
            restantes.push_back(std::move(e));
    }
    mesSuggestionsEnAttente = std::move(restantes);
}

// ---- Text

UniChaine AnalyseMoteur::TexteDe(int debut, int fin) const {
    const UniChaine& texte = maPhrase.DonneUniTexte();
    debut = std::clamp(debut, 0, static_cast<int>(texte.Longueur()));
    fin = std::clamp(fin, debut, static_cast<int>(texte.Longueur()));
    return texte.SousChaine(debut, fin - debut);
}

void AnalyseMoteur::DonneEtendue(int jeton, bool etendGauche, bool etendDroite, int& debut, int& fin) const {
    debut =
        etendGauche ? (jeton > 0 ? maPhrase.DonneFinJeton(jeton - 1) : 0) : maPhrase.DonneDebutJeton(jeton);
    fin = maPhrase.DonneFinJeton(jeton, etendDroite);
}

const AnalyseMoteur::Alternative* AnalyseMoteur::DonneAlternative(int jeton, int alternative) const {
    if (!EstJetonValide(jeton))
        return nullptr;
    const DonneesJeton& j = Jeton_(jeton);
    if (alternative < 0)
        alternative = j.courante;
    if (alternative >= static_cast<int>(j.alternatives.size()))
        return nullptr;
    return &j.alternatives[static_cast<std::size_t>(alternative)];
}

// ---- AnalysePhrase

void AnalyseMoteur::Reinitialise() {
    PrendsSuggestions(20);
}

void AnalyseMoteur::ChoisisAnalyse(int jeton, int numero) {
    if (!EstJetonValide(jeton))
        return;
    DonneesJeton& j = Jeton_(jeton);
    j.analyseCourante = std::clamp(numero, 0, std::max(j.nombreAnalyses - 1, 0));
}

void AnalyseMoteur::MetsAlternativeCourante(int jeton, int alternative) {
    if (!EstJetonValide(jeton))
        return;
    DonneesJeton& j = Jeton_(jeton);
    if (alternative >= 0 && alternative < static_cast<int>(j.alternatives.size()))
        j.courante = alternative;
}

void AnalyseMoteur::DonneExpressions(std::vector<const ExpressionMoteur*>& expressions) const {
    for (const auto& e : mesExpressions)
        expressions.push_back(e.get());
}

bool AnalyseMoteur::JetonPrecedent(int& jeton, bool) const {
    const int precedent = std::min(jeton, DonneNombreJetons()) - 1;
    if (precedent < 0)
        return false;
    jeton = precedent;
    return true;
}

bool AnalyseMoteur::JetonSuivant(int& jeton, bool) const {
    if (jeton + 1 >= DonneNombreJetons() || jeton + 1 < 0)
        return false;
    ++jeton;
    return true;
}

void AnalyseMoteur::DonnePassagesLangue(std::vector<std::pair<int, int>>& passages, int) const {
    passages.insert(passages.end(), mesPassages.begin(), mesPassages.end());
}

void AnalyseMoteur::AjouteDetectionsXML(std::u16string& xml, int jeton,
                                        const ListeDetections& detections) const {
    for (const DetectionMoteur* d : detections) {
        if (!d)
            continue;
        xml += u"<detection";
        AjouteAttribut(xml, u"regle", UniChaine::DepuisUTF8(d->DonneRegle()).Vue());
        AjouteAttribut(xml, u"genre", Nombre(d->DonneGenre()));
        AjouteAttribut(xml, u"categorie", NomCategorie(d->DonneCategorieMoteur()));
        xml += u'>';
        AjouteElement(xml, u"titre", d->DonneTitre().Vue());
        AjouteElement(xml, u"description", d->DonneDescription().Vue());
        if (d->DonneCategorieMoteur() == kCategorieOrthographe && EstJetonValide(jeton)) {
            for (const Alternative& a : Jeton_(jeton).alternatives)
                for (const DetectionMoteur* p : a.primaires)
                    if (p->DonneCategorieMoteur() == kCategorieOrthographe && p->DonneCorrection())
                        AjouteElement(xml, u"correction", p->DonneCorrection()->DonneTexte().Vue());
        } else if (const CorrectionMoteur* c = d->DonneCorrection()) {
            AjouteElement(xml, u"correction", c->DonneTexte().Vue());
        }
        xml += u"</detection>";
    }
}

UniChaine AnalyseMoteur::DonneXMLBulle(int jeton, const ListeDetections& detections, bool, bool, bool,
                                       int) const {
    std::u16string xml = u"<bulle";
    AjouteAttribut(xml, u"jeton", Nombre(jeton));
    AjouteAttribut(xml, u"langue", CodeLangue(DonneLangueJeton(jeton)));
    xml += u'>';
    AjouteDetectionsXML(xml, jeton, detections);
    xml += u"</bulle>";
    return UniChaine(std::move(xml));
}

void AnalyseMoteur::DonneFiltresJeton(int jeton, int, bool, std::vector<const Prisme*>& filtres) const {
    if (EstJetonValide(jeton))
        filtres.insert(filtres.end(), Jeton_(jeton).filtres.begin(), Jeton_(jeton).filtres.end());
}

UniChaine AnalyseMoteur::DonneTexteJeton(int jeton, int, int document) const {
    if (!EstJetonValide(jeton))
        return UniChaine();
    if (document)
        return maPhrase.DonneTexteJetons(jeton, jeton, 0, 1).EnUniChaine();
    return TexteDe(maPhrase.DonneDebutJeton(jeton), maPhrase.DonneFinJeton(jeton));
}

bool AnalyseMoteur::AppliqueVariante(int, int, int, const Variante* entree, const Variante* cible,
                                     const UniChaine& texte, UniChaine& sortie, bool) const {
    sortie = texte;
    if (!entree || !cible || entree == cible || entree->DonneJeu() != cible->DonneJeu())
        return false;
    const UniChaine ancien = entree->DonneTexte();
    long position = texte.Cherche(ancien, 0, UniChaine::kMalgrayCasse | UniChaine::kMalgrayTypographie);
    if (position < 0)
        return false;
    const UniChaine trouve = texte.SousChaine(position, ancien.Longueur());
    sortie = texte.SousChaine(0, position) + AdapteCasse(trouve, cible->DonneTexte()) +
             texte.SousChaine(position + ancien.Longueur());
    return sortie != texte;
}

UniChaine AnalyseMoteur::DonneTexteRemplacement(int jeton, int genres, const ListeDetections& detections,
                                                bool restaurer, int, int, int, bool& etendGauche,
                                                bool& etendDroite) const {
    etendGauche = etendDroite = false;
    for (const DetectionMoteur* d : detections) {
        const auto* r = dynamic_cast<const DetectionRegle*>(d);
        if (!r || !(r->DonneGenre() & genres) || !r->Donnees().aCorrection)
            continue;
        etendGauche = r->Donnees().etendGauche;
        etendDroite = r->Donnees().etendDroite;
        return restaurer ? r->Donnees().texteOriginal : r->Donnees().texteCorrige;
    }
    return DonneTexteJeton(jeton);
}

UniChaine AnalyseMoteur::DonneTexteAlternative(int jeton, int genres, int alternative,
                                               const ListeDetections& detections, bool, bool, bool) const {
    const auto corrige = [&](const std::vector<const DetectionMoteur*>& liste) -> const DetectionRegle* {
        for (const DetectionMoteur* d : liste) {
            const auto* r = dynamic_cast<const DetectionRegle*>(d);
            if (r && (r->DonneGenre() & genres) && r->Donnees().aCorrection)
                return r;
        }
        return nullptr;
    };
    const DetectionRegle* r = corrige(detections);
    if (!r && (genres & 1))
        if (const Alternative* a = DonneAlternative(jeton, alternative))
            r = corrige(a->primaires);
    return r ? r->Donnees().texteCorrige : DonneTexteJeton(jeton);
}

const InfoMot* AnalyseMoteur::DonneInfoMot(int jeton, int, int, int* jetonFin) const {
    if (!EstJetonValide(jeton))
        return nullptr;
    if (jetonFin)
        *jetonFin = jeton + 1;
    return Jeton_(jeton).info;
}

const MotAnalyse* AnalyseMoteur::DonneMot(int jeton, int, int i, int& debut, int& fin) const {
    if (!EstJetonValide(jeton) || i != 0 || !Jeton_(jeton).mot)
        return nullptr;
    debut = jeton;
    fin = jeton + 1;
    return Jeton_(jeton).mot;
}

std::int32_t AnalyseMoteur::DonneValeurRangee(int, int, int, const InfoMot*,
                                              const std::vector<const Prisme*>*) const {
    return 0;
}

eLangue AnalyseMoteur::DonneLangueJeton(int jeton) const {
    return EstJetonValide(jeton) ? Jeton_(jeton).langue : kLangueIndefinie;
}

void AnalyseMoteur::DonneRegles(int jeton, std::set<std::string>& regles, int option) const {
    if (!EstJetonValide(jeton))
        return;
    const DonneesJeton& j = Jeton_(jeton);
    const auto ajoute = [&](const std::vector<const DetectionMoteur*>& liste) {
        for (const DetectionMoteur* d : liste)
            regles.insert(d->DonneRegle());
    };
    for (std::size_t a = 0; a < j.alternatives.size(); ++a) {
        if (option == 0 && static_cast<int>(a) != j.courante)
            continue;
        ajoute(j.alternatives[a].primaires);
        ajoute(j.alternatives[a].secondaires);
    }
    ajoute(j.typographie);
    ajoute(j.style);
}

UniChaine AnalyseMoteur::DonneTexteGroupe(int jeton, bool& partielle) const {
    partielle = false;
    return DonneTexteJeton(jeton);
}

int AnalyseMoteur::DonneNombreAlternatives(int jeton) const {
    return EstJetonValide(jeton) ? static_cast<int>(Jeton_(jeton).alternatives.size()) : 0;
}

int AnalyseMoteur::DonneNombreInfosMot(int jeton) const {
    return EstJetonValide(jeton) && Jeton_(jeton).info ? 1 : 0;
}

int AnalyseMoteur::DonneNombreMots(int jeton, int) const {
    return EstJetonValide(jeton) && Jeton_(jeton).mot ? 1 : 0;
}

int AnalyseMoteur::DonneAlternativeCourante(int jeton) const {
    return EstJetonValide(jeton) ? Jeton_(jeton).courante : 0;
}

int AnalyseMoteur::DonneAlternativeResume(int jeton) const {
    if (!EstJetonValide(jeton))
        return 0;
    const DonneesJeton& j = Jeton_(jeton);
    return j.choisie >= 0 ? j.choisie : j.courante;
}

void AnalyseMoteur::DonneValeursMot(int jeton, int, int, int& jetonMot, std::int32_t& x,
                                    std::int32_t& y) const {
    jetonMot = jeton;
    x = EstJetonValide(jeton) ? Jeton_(jeton).courante : 0;
    y = EstJetonValide(jeton) ? std::max(Jeton_(jeton).choisie, 0) : 0;
}

int AnalyseMoteur::DonneNombreRangeesJeton(int jeton) const {
    if (!EstJetonValide(jeton))
        return 0;
    const DonneesJeton& j = Jeton_(jeton);
    const Alternative& a = j.alternatives[static_cast<std::size_t>(j.courante)];
    return (j.info && j.info->EstMot() ? 1 : 0) + static_cast<int>(a.primaires.size() + a.secondaires.size() +
                                                                   j.typographie.size() + j.style.size());
}

int AnalyseMoteur::DonneLignesAnalyseDetaillee(std::vector<UniChaine>& lignes, int) const {
    const std::size_t avant = lignes.size();
    for (int t = 0; t < DonneNombreJetons(); ++t) {
        const DonneesJeton& j = Jeton_(t);
        if (j.info && j.info->EstMot()) {
            UniChaine ligne = j.info->DonneTexte() + UniChaine(u" \u2014 ");
            if (!j.info->EstConnu())
                ligne += _Tr("mot inconnu", "Analyse détaillée");
            else if (!j.info->DonneTexteCategorie().EstVide())
                ligne += j.info->DonneTexteCategorie();
            else
                ligne += _Tr("mot connu", "Analyse détaillée");
            if (!j.info->DonneLemme().EstVide() && j.info->DonneLemme() != j.info->DonneTexte())
                ligne += UniChaine(" (") + j.info->DonneLemme() + UniChaine(")");
            lignes.push_back(ligne);
        }
        const Alternative& a = j.alternatives[static_cast<std::size_t>(j.courante)];
        for (const auto* liste : {&a.primaires, &a.secondaires, &j.typographie, &j.style})
            for (const DetectionMoteur* d : *liste)
                lignes.push_back(UniChaine(u"    ") + d->DonneTitre() + UniChaine(u"\u00A0: ") +
                                 d->DonneDescription());
    }
    return static_cast<int>(lignes.size() - avant);
}

UniChaine AnalyseMoteur::DonneXMLAnalyse(int jeton) const {
    std::u16string xml = u"<analyse";
    AjouteAttribut(xml, u"jeton", Nombre(jeton));
    AjouteAttribut(xml, u"langue", CodeLangue(DonneLangueJeton(jeton)));
    AjouteAttribut(xml, u"alternative", Nombre(DonneAlternativeCourante(jeton)));
    xml += u'>';
    if (EstJetonValide(jeton)) {
        const DonneesJeton& j = Jeton_(jeton);
        if (j.info && j.info->EstMot()) {
            xml += u"<mot";
            AjouteAttribut(xml, u"forme", j.info->DonneTexte().Vue());
            AjouteAttribut(xml, u"lemme", j.info->DonneLemme().Vue());
            AjouteAttribut(xml, u"categorie", j.info->DonneTexteCategorie().Vue());
            AjouteAttribut(xml, u"classe", Nombre(j.info->DonneClasse()));
            AjouteAttribut(xml, u"connu", j.info->EstConnu() ? u"1" : u"0");
            xml += u"/>";
        } else {
            xml += u"<signe";
            AjouteAttribut(xml, u"forme", DonneTexteJeton(jeton).Vue());
            xml += u"/>";
        }
        // What the rules found on the token, with their explanations.
        ListeDetections detections, secondaires;
        DonneDetectionsAlternative(jeton, -1, detections, secondaires);
        detections.insert(detections.end(), secondaires.begin(), secondaires.end());
        AjouteListe(detections, j.typographie);
        AjouteListe(detections, j.style);
        AjouteDetectionsXML(xml, jeton, detections);
    }
    xml += u"</analyse>";
    return UniChaine(std::move(xml));
}

bool AnalyseMoteur::EstJetonAnalyse(int jeton, bool) const {
    return EstJetonValide(jeton);
}

bool AnalyseMoteur::EstJetonActif(int jeton) const {
    return EstJetonValide(jeton) && Jeton_(jeton).actif;
}

bool AnalyseMoteur::EstJetonGrise(int jeton) const {
    return EstJetonValide(jeton) && Jeton_(jeton).grise;
}

void AnalyseMoteur::DonneDetectionsAlternative(int jeton, int alternative, ListeDetections& primaires,
                                               ListeDetections& secondaires) const {
    if (const Alternative* a = DonneAlternative(jeton, alternative)) {
        AjouteListe(primaires, a->primaires);
        AjouteListe(secondaires, a->secondaires);
    }
}

void AnalyseMoteur::DonneDetectionsGenre(int jeton, int alternative, int genre, bool,
                                         ListeDetections& detections) const {
    if (!EstJetonValide(jeton))
        return;
    const DonneesJeton& j = Jeton_(jeton);
    if (genre & 2)
        AjouteListe(detections, j.typographie);
    if (genre & 4)
        AjouteListe(detections, j.style);
    if (genre & 1)
        if (const Alternative* a = DonneAlternative(jeton, alternative)) {
            AjouteListe(detections, a->primaires);
            AjouteListe(detections, a->secondaires);
        }
}

bool AnalyseMoteur::EstToujoursSignale(int jeton, const Prisme* filtre) const {
    for (const auto& e : mesExpressions)
        if (e->DonneJetonDebut() == jeton && (!filtre || e->DonneFiltre() == filtre))
            return !ReglesNonSignalees::Commun().Contient(e->DonneRegle());
    return false;
}

void AnalyseMoteur::AppliqueCorrection(int, int genres, const ListeDetections& detections, bool restaurer) {
    for (const DetectionMoteur* d : detections) {
        if (!d || !(d->DonneGenre() & genres))
            continue;
        for (const auto& propre : mesDetections)
            if (propre.get() == d)
                propre->MetsAppliquee(!restaurer);
    }
}

bool AnalyseMoteur::ADetectionsGenre(int jeton, int& nombreAlternatives, int genre) const {
    if (!EstJetonValide(jeton))
        return false;
    const DonneesJeton& j = Jeton_(jeton);
    nombreAlternatives = static_cast<int>(j.alternatives.size());
    if (genre & 1)
        for (const Alternative& a : j.alternatives)
            if (!a.primaires.empty() || !a.secondaires.empty())
                return true;
    return ((genre & 2) && !j.typographie.empty()) || ((genre & 4) && !j.style.empty());
}

void AnalyseMoteur::MetsAlternativeChoisie(int jeton, int alternative) {
    if (!EstJetonValide(jeton))
        return;
    DonneesJeton& j = Jeton_(jeton);
    if (alternative < 0) {
        j.choisie = -1;
    } else if (alternative < static_cast<int>(j.alternatives.size())) {
        j.choisie = alternative;
        j.courante = alternative;
    }
}

void AnalyseMoteur::DonneGroupeJeton(int jeton, int& premier, int& dernier) const {
    premier = dernier = jeton;
    for (const auto& [p, d] : mesGroupes)
        if (jeton >= p && jeton <= d) {
            premier = p;
            dernier = d;
            return;
        }
}

void AnalyseMoteur::DonneNombreAnalyses(int jeton, int& nombre, int& courante) const {
    nombre = EstJetonValide(jeton) ? Jeton_(jeton).nombreAnalyses : 0;
    courante = EstJetonValide(jeton) ? Jeton_(jeton).analyseCourante : 0;
}

int AnalyseMoteur::DonnePoidsJeton(int jeton) const {
    return EstJetonValide(jeton) && Jeton_(jeton).info && Jeton_(jeton).info->EstMot() ? 1 : 0;
}

} // namespace lexivor
