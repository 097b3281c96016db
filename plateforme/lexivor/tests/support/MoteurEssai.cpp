/*
 * Plays the part of a correction engine: it reads a script of sentences and detections, then
 * reports analyses built from it on a worker thread. ScriptAnalyses::Lis files the sentences by
 * text; ChargeZones cuts zones into sentences and queues them; Travaille takes them from the
 * front, builds with Construis and calls the client. Queue, counters and journal share one mutex,
 * released during client calls. A sentence leaves once its generation is open and, in step mode,
 * once LivreSuivantes grants a permit. TronqueApres, InvalideAnalyses and Vide first stop
 * deliveries through Interromps.
 */
#include "MoteurEssai.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fils.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/AnalyseMoteur.h"
#include "lexivor/CacheMots.h"
#include "lexivor/ClientCorr.h"
#include "lexivor/IdArticle.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/PhrasesMoteur.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace lexivor::essai {

namespace {

using sdd::exceptions::ErreurDeserialisation;

// Being noreturn, it can end a function that must give a value, as in LisLangue.
[[noreturn]] void Refuse(std::size_t ligne, const std::string& raison) {
    throw ErreurDeserialisation(
        UniChaine::DepuisUTF8("Script d’analyses, ligne " + std::to_string(ligne) + " : " + raison));
}

// Dropping '\r' lets a script with Windows line ends read like the others.
std::string_view SansBlancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

int Hexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Splits at unescaped '|' and unescapes each field.
std::vector<UniChaine> Champs(std::string_view ligne, std::size_t numero) {
    // Starts with one field, so the result is never empty and the caller may read champs[0]
    // unchecked.
    std::vector<std::string> bruts(1);
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        if (ligne[i] == '\\' && i + 1 < ligne.size() && ligne[i + 1] == '|') {
            // The escape is kept as written; the second pass below turns it into a plain bar.
            bruts.back() += "\\|";
            ++i;
        } else if (ligne[i] == '|') {
            bruts.emplace_back();
        } else {
            bruts.back() += ligne[i];
        }
    }
    std::vector<UniChaine> champs;
    for (const std::string& brut : bruts) {
        const std::string_view s = SansBlancs(brut);
        std::u16string sortie;
        std::string morceau;
        const auto vide = [&] {
            sortie += UniChaine::DepuisUTF8(morceau).Vue();
            morceau.clear();
        };
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '\\') {
                morceau += s[i];
                continue;
            }
            if (i + 1 >= s.size())
                Refuse(numero, "échappement en fin de champ");
            const char c = s[++i];
            if (c == '|' || c == '\\') {
                morceau += c;
            } else if (c == 'n') {
                morceau += '\n';
            } else if (c == 'u') {
                int valeur = 0;
                for (int k = 1; k <= 4; ++k) {
                    const int h = i + static_cast<std::size_t>(k) < s.size()
                                      ? Hexa(s[i + static_cast<std::size_t>(k)])
                                      : -1;
                    if (h < 0)
                        Refuse(numero, "\\u sans quatre chiffres");
                    valeur = valeur * 16 + h;
                }
                // Skips the digits; the loop's own increment then moves past the last one. A
                // character beyond U+FFFF is written as two escapes, one for each surrogate.
                i += 4;
                vide();
                sortie += static_cast<char16_t>(valeur);
            } else {
                Refuse(numero, "échappement inconnu");
            }
        }
        vide();
        champs.emplace_back(std::move(sortie));
    }
    return champs;
}

eLangue LisLangue(const UniChaine& champ, std::size_t numero) {
    const std::string s = champ.EnUTF8();
    if (s == "fr")
        return kFrancais;
    if (s == "en")
        return kAnglais;
    if (s == "0")
        return kLangueIndefinie;
    Refuse(numero, "langue inconnue « " + s + " »");
}

int LisEntier(const UniChaine& champ, std::size_t numero, int maximum) {
    const std::string s = champ.EnUTF8();
    // At most six digits and no sign, so stoi below can neither fail nor overflow. The maximum is
    // inclusive.
    if (s.empty() || s.size() > 6 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        Refuse(numero, "nombre attendu, « " + s + " » trouvé");
    const int n = std::stoi(s);
    if (n > maximum)
        Refuse(numero, "nombre trop grand : " + s);
    return n;
}

void RemplisCategorie(DonneesDetection& d, const std::string& categorie, std::size_t numero) {
    const auto prisme = [](std::uint32_t id) { return Prisme::TrouvePrisme(id); };
    // The default for the categories; "style" and "langue" turn it off again in their branches.
    d.erreur = true;
    if (categorie == "orthographe") {
        d.categorie = kCategorieOrthographe;
        d.horsDictionnaire = true;
        d.filtre = prisme(101);
    } else if (categorie == "grammaire") {
        d.categorie = kCategorieGrammaire;
        d.filtre = prisme(102);
    } else if (categorie == "typographie") {
        d.categorie = kCategorieTypographie;
        // Derived from the rule's name, so the caller must have set d.regle before this call.
        d.espacement = d.regle.Texte().find("espace") != std::string::npos;
        d.filtre = prisme(103);
    } else if (categorie == "ponctuation") {
        d.categorie = kCategoriePonctuation;
        d.filtre = prisme(104);
    } else if (categorie == "style") {
        d.categorie = kCategorieStyle;
        d.erreur = false;
        d.vocabulaire = true;
        d.filtre = prisme(212);
        d.Filtres() = {d.filtre};
    } else if (categorie == "langue") {
        d.categorie = kCategorieLangue;
        d.erreur = false;
    } else {
        Refuse(numero, "catégorie inconnue « " + categorie + " »");
    }
}

// Used both when a sentence is filed and when it is looked up, so a sentence the engine cuts with
// its trailing space still finds its script. No-break spaces count as blanks too; line breaks do
// not.
UniChaine SansBlancsFinaux(const UniChaine& texte) {
    long n = texte.Longueur();
    while (n > 0 && (texte[n - 1] == u' ' || texte[n - 1] == u'\t' || texte[n - 1] == u'\u00A0' ||
                     texte[n - 1] == u'\u202F'))
        --n;
    return texte.SousChaine(0, n);
}

} // namespace

// ---- Script

ScriptAnalyses ScriptAnalyses::Lis(std::string_view texte) {
    ScriptAnalyses script;
    ScriptPhrase* courante = nullptr;
    std::size_t numero = 0;
    std::size_t debut = 0;
    // The <= lets the last line be read without a final newline. For "a\nb", of size 3, debut goes
    // 0, 2, 4 and the loop stops. A final newline gives one more empty line, skipped below.
    while (debut <= texte.size()) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        const std::string_view ligne = SansBlancs(texte.substr(debut, fin - debut));
        debut = fin + 1;
        // Counted before blank and comment lines are skipped, so error messages give the line in
        // the script.
        ++numero;
        if (ligne.empty() || ligne.front() == '#')
            continue;
        const std::vector<UniChaine> champs = Champs(ligne, numero);
        const std::string directive = champs[0].EnUTF8();
        // The bounds include the directive itself: exige(2, 2) asks for exactly one argument.
        const auto exige = [&](std::size_t minimum, std::size_t maximum) {
            if (champs.size() < minimum || champs.size() > maximum)
                Refuse(numero, "nombre de champs de « " + directive + " »");
        };
        if (directive == "phrase") {
            exige(2, 2);
            if (champs[1].EstVide())
                Refuse(numero, "phrase vide");
            ScriptPhrase& p = script.mesPhrases[SansBlancsFinaux(champs[1]).u16()];
            // A sentence scripted twice starts afresh: the second block replaces the first instead
            // of adding to it.
            p = ScriptPhrase{};
            p.langue = script.maLangue;
            courante = &p;
        } else if (directive == "langue") {
            // Before the first "phrase" this sets the default that later blocks start with; after
            // it, the line changes the current block and no other.
            exige(2, 2);
            (courante ? courante->langue : script.maLangue) = LisLangue(champs[1], numero);
        } else if (directive == "detection") {
            exige(6, 8);
            if (!courante)
                Refuse(numero, "« detection » hors d’un bloc « phrase »");
            ScriptPhrase::Ligne l;
            l.jeton = LisEntier(champs[1], numero, 100000);
            DonneesDetection& d = l.detection;
            d.jeton = l.jeton;
            d.genre = LisEntier(champs[2], numero, 4);
            if (d.genre != 1 && d.genre != 2 && d.genre != 4)
                Refuse(numero, "genre 1, 2 ou 4 attendu");
            d.regle = champs[4].EnUTF8();
            if (d.regle.EstVide())
                Refuse(numero, "règle vide");
            RemplisCategorie(d, champs[3].EnUTF8(), numero);
            // "-" means that there is no correction, while an empty field is a correction to empty
            // text.
            d.aCorrection = champs[5].EnUTF8() != "-";
            if (d.aCorrection)
                d.texteCorrige = champs[5];
            // Missing fields fall back in a chain: the title takes the rule's name, and the
            // description takes the title.
            d.titre = champs.size() > 6 ? champs[6] : UniChaine::DepuisUTF8(d.regle.Texte());
            d.description = champs.size() > 7 ? champs[7] : d.titre.Texte();
            // Copied now: a "langue" line further down the block does not reach the detections
            // already read.
            d.langue = courante->langue;
            d.bitsIdentite = DetectionMoteur::kIdentiteRegle | DetectionMoteur::kIdentiteTexteJeton;
            courante->detections.push_back(std::move(l));
        } else if (directive == "alternative") {
            exige(3, 4);
            if (!courante)
                Refuse(numero, "« alternative » hors d’un bloc « phrase »");
            const int jeton = LisEntier(champs[1], numero, 100000);
            // Goes to the first detection of genre 1 on that token, which need not be the last one
            // read.
            auto it = std::find_if(
                courante->detections.begin(), courante->detections.end(),
                [&](const ScriptPhrase::Ligne& l) { return l.jeton == jeton && l.detection.genre == 1; });
            if (it == courante->detections.end())
                Refuse(numero, "« alternative » sans détection de genre 1 sur ce jeton");
            it->alternatives.push_back(champs[2]);
        } else if (directive == "groupe") {
            exige(3, 3);
            if (!courante)
                Refuse(numero, "« groupe » hors d’un bloc « phrase »");
            const int debut = LisEntier(champs[1], numero, 100000);
            const int fin = LisEntier(champs[2], numero, 100000);
            // The end is excluded, so 2 and 4 group tokens 2 and 3, and equal bounds would hold
            // nothing.
            if (fin <= debut)
                Refuse(numero, "groupe vide");
            courante->groupes.emplace_back(debut, fin);
        } else if (directive == "identite" || directive == "commun" || directive == "filtres" ||
                   directive == "vocabulaire" || directive == "etendue" || directive == "secondaire" ||
                   directive == "article" || directive == "dicoperso" || directive == "alerte") {
            if (!courante || courante->detections.empty())
                Refuse(numero, "« " + directive + " » sans détection avant elle dans le bloc");
            // These directives change the detection read last in the block; an "alternative" line
            // in between does not alter which one that is.
            DonneesDetection& d = courante->detections.back().detection;
            if (directive == "identite") {
                exige(2, 3);
                // Read in decimal like the other numbers, and it replaces the default bits set by
                // "detection".
                d.bitsIdentite = static_cast<std::uint32_t>(LisEntier(champs[1], numero, 0xFF));
                if (champs.size() > 2)
                    d.idRangee = LisEntier(champs[2], numero, 999999);
            } else if (directive == "commun") {
                exige(2, 3);
                d.texteCommun = champs[1];
                if (champs.size() > 2)
                    d.numeroCommun = LisEntier(champs[2], numero, 999999);
            } else if (directive == "vocabulaire") {
                exige(2, 2);
                d.vocabulaire = LisEntier(champs[1], numero, 1) == 1;
            } else if (directive == "etendue") {
                exige(2, 2);
                const int dernier = LisEntier(champs[1], numero, 100000);
                if (dernier <= d.jeton)
                    Refuse(numero, "l’étendue doit finir après le jeton de la détection");
                // The script names the last token covered, while jetonFin is the one after it:
                // "etendue | 5" on token 3 stores 6, covering 3 to 5.
                d.jetonFin = dernier + 1;
            } else if (directive == "secondaire") {
                exige(1, 1);
                d.secondaire = true;
            } else if (directive == "article") {
                exige(2, 2);
                // "langue_numero" (IdArticle's text), or the bare reference.
                if (champs[1].Vue().find(u'_') != std::u16string_view::npos) {
                    const IdArticle article = IdArticle::Deserialise(champs[1]);
                    if (article.EstVide())
                        Refuse(numero, "article « " + champs[1].EnUTF8() + " » mal formé");
                    d.MetsArticleGuide(article);
                } else {
                    d.MetsArticleGuide(static_cast<std::uint64_t>(LisEntier(champs[1], numero, 99999999)));
                }
            } else if (directive == "dicoperso") {
                exige(1, 1);
                d.proposeDicoPerso = true;
            } else if (directive == "alerte") {
                exige(1, 1);
                // Undoes the error marks that the category set, and leaves the category and filter
                // as they are.
                d.erreur = false;
                d.horsDictionnaire = false;
            } else {
                exige(2, 10);
                // Replaces the filters given by the category. At least one field is required
                // above, so front() below has an element to return.
                d.Filtres().clear();
                for (std::size_t i = 1; i < champs.size(); ++i) {
                    const Prisme* filtre = Prisme::TrouvePrisme(static_cast<std::uint32_t>(LisEntier(champs[i], numero, 99999)));
                    if (!filtre)
                        Refuse(numero, "prisme inconnu « " + champs[i].EnUTF8() + " »");
                    d.Filtres().push_back(filtre);
                }
                d.filtre = d.Filtres().front();
            }
        } else if (directive == "attente") {
            exige(2, 2);
            if (!courante)
                Refuse(numero, "« attente » hors d’un bloc « phrase »");
            courante->attenteMs = LisEntier(champs[1], numero, 60000);
        } else if (directive == "expression") {
            exige(5, 5);
            if (!courante)
                Refuse(numero, "« expression » hors d’un bloc « phrase »");
            ScriptPhrase::Expression e;
            e.debut = LisEntier(champs[1], numero, 100000);
            e.fin = LisEntier(champs[2], numero, 100000);
            // The end is excluded here as well, so it must lie beyond the start.
            if (e.fin <= e.debut)
                Refuse(numero, "expression vide");
            e.filtre = Prisme::TrouvePrisme(static_cast<std::uint32_t>(LisEntier(champs[3], numero, 99999)));
            if (!e.filtre)
                Refuse(numero, "prisme inconnu « " + champs[3].EnUTF8() + " »");
            e.regle = champs[4].EnUTF8();
            if (e.regle.empty())
                Refuse(numero, "règle vide");
            courante->expressions.push_back(std::move(e));
        } else if (directive == "extrait") {
            exige(4, 4);
            if (!courante || courante->expressions.empty())
                Refuse(numero, "« extrait » sans expression avant lui dans le bloc");
            const int premier = LisEntier(champs[1], numero, 100000);
            const int fin = LisEntier(champs[2], numero, 100000);
            const auto proprietes = static_cast<std::uint32_t>(LisEntier(champs[3], numero, 0xFFFF));
            // Belongs to the expression read last, so an "extrait" line must follow its
            // "expression" line.
            courante->expressions.back().extraits.emplace_back(premier, fin, 1u, false, proprietes);
        } else if (directive == "exemptee") {
            exige(1, 1);
            if (!courante)
                Refuse(numero, "« exemptee » hors d’un bloc « phrase »");
            courante->exemptee = true;
        } else if (directive == "mot") {
            exige(3, 10);
            if (!courante)
                Refuse(numero, "« mot » hors d’un bloc « phrase »");
            const int jeton = LisEntier(champs[1], numero, 100000);
            std::vector<std::uint32_t>& identites = courante->identitesMots[jeton];
            // A second "mot" line for a token replaces the first. The three-field minimum leaves
            // at least one identity in the list, and Construis relies on that when it takes the
            // front one.
            identites.clear();
            for (std::size_t i = 2; i < champs.size(); ++i) {
                const std::string s = champs[i].EnUTF8();
                // "0x" and one to eight digits: the value fits 32 bits, and stoul cannot fail on
                // what passes this test.
                if (s.size() < 3 || s.size() > 10 || s.compare(0, 2, "0x") != 0 ||
                    !std::all_of(s.begin() + 2, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
                    Refuse(numero, "identité hexadécimale (0x…) attendue, « " + s + " » trouvé");
                identites.push_back(static_cast<std::uint32_t>(std::stoul(s, nullptr, 16)));
            }
        } else if (directive == "dialogue") {
            exige(1, 1);
            if (!courante)
                Refuse(numero, "« dialogue » hors d’un bloc « phrase »");
            courante->dialogue = true;
        } else {
            Refuse(numero, "directive inconnue « " + directive + " »");
        }
    }
    return script;
}

ScriptAnalyses ScriptAnalyses::LisFichier(const UniChemin& chemin) {
    const sdd::TamponMemoire contenu(chemin);
    // The view points into contenu, which lives until parsing is done; the script keeps its own
    // strings and no part of the buffer.
    return Lis(contenu.Vue());
}

const ScriptPhrase* ScriptAnalyses::Trouve(const UniChaine& texte) const {
    // Returns a pointer into the script, so the script must outlive its use. Null means that the
    // sentence is not scripted.
    const auto it = mesPhrases.find(SansBlancsFinaux(texte).u16());
    return it == mesPhrases.end() ? nullptr : &it->second;
}

// ---- The engine

struct MoteurEssai::Donnees : PhrasesMoteur {
    // Not owned: the client must outlive the engine, whose thread calls it.
    ClientCorr* client;
    std::shared_ptr<const ScriptAnalyses> script;
    eMode mode;

    // Guards the queue, the journal, the counters and the state of the sentences. It is not
    // recursive, so Note, Ouvre and Interromps, which lock it themselves, must be called without
    // it.
    mutable std::mutex mutex;
    // The _any kind is needed because the worker's wait takes a stop token.
    std::condition_variable_any signal;
    // Notified when the worker has finished with a sentence; Interromps and LivreSuivantes wait on
    // it.
    std::condition_variable signalFin;
    std::deque<PhraseZone*> file; // waiting to be reported (no reference of their own)
    std::vector<std::string> journal;
    // Raised by Interromps. The worker compares it with the value it noted on taking a sentence,
    // to learn that it was interrupted meanwhile.
    std::uint64_t epoque = 0;
    // The newest load generation the worker may report; sentences of a later one wait in the queue
    // until Ouvre.
    std::uint64_t generationOuverte = 0;
    // Deliveries still allowed in step mode; one is spent when a sentence is taken, even if the
    // client then declines it.
    int permis = 0;
    // Sentences taken from the queue and not finished with; the worker handles them without
    // holding the mutex.
    int enCours = 0;
    int livrees = 0;
    // Declared last, hence destroyed first: the thread is stopped and joined while the members it
    // uses still exist.
    std::jthread fil;

    void Note(const char* operation) {
        std::lock_guard verrou(mutex);
        journal.emplace_back(operation);
    }

    void Ouvre() {
        {
            std::lock_guard verrou(mutex);
            generationOuverte = generationChargee;
        }
        // Notified after the lock is released, so the woken worker can take the mutex at once.
        signal.notify_all();
    }

    std::unique_ptr<AnalysePhrase> Construis(const PhraseZone& phrase) {
        const PhraseZone::Instantane inst = phrase.DonneInstantane();
        // An unscripted sentence still gets an analysis, in the script's language and without
        // detections; with no script at all the language is French.
        const ScriptPhrase* s = script ? script->Trouve(inst.texte) : nullptr;
        const eLangue langue = s ? s->langue : script ? script->DonneLangue() : kFrancais;
        const int n = static_cast<int>(inst.jetons.size());
        auto a = std::make_unique<AnalyseMoteur>(phrase, langue, n);
        std::uint32_t motsPhrase[3] = {0, 0, 0};
        for (int i = 0; i < n; ++i) {
            const Jeton& j = inst.jetons[static_cast<std::size_t>(i)];
            a->MetsJeton(i, langue, j.type != kJetonProtege, j.type == kJetonProtege);
            AnalyseMoteur::DonneesMot mot;
            mot.lemmeMinuscules = true;
            mot.drapeaux = InfoMot::kConnu | (s && s->dialogue ? InfoMot::kDialogue : 0u);
            if (j.type == kJetonMot) {
                // Indexed by the language value, so a word language must be one of the three
                // slots.
                motsPhrase[langue] += 1;
                mot.drapeaux |= InfoMot::kMot;
                // Words are given a fixed noun reading, whatever they are; the script adds
                // identities but does not change the class.
                mot.classe = kClasseNom;
                mot.mot = true;
                mot.eligible = true;
                mot.valeur = 2;
                mot.drapeauxMot = {false, true, false, false};
                // A word of a set of variants says so, as the real engine's words do.
                mot.variantes = true;
                if (s)
                    if (const auto it = s->identitesMots.find(i); it != s->identitesMots.end()) {
                        // Identities need an entry to carry them. Its lemma is just the token's
                        // own text in lower case, and one reading is counted for each identity.
                        auto entree = std::make_shared<EntreeMot>();
                        entree->correct = true;
                        entree->classe = kClasseNom;
                        entree->identite = it->second.front();
                        entree->identites = it->second;
                        entree->nombreLectures = static_cast<int>(it->second.size());
                        entree->lemme = inst.texte.SousChaine(j.debut, j.fin - j.debut).Minuscules();
                        mot.entree = std::move(entree);
                    }
            } else if (j.Longueur() == 1) {
                // Lone quotation marks are flagged, whether French, straight or curly.
                const char16_t c = inst.texte[j.debut];
                if (c == u'\u00AB' || c == u'\u00BB' || c == u'"' || c == u'\u201C' || c == u'\u201D')
                    mot.drapeaux |= InfoMot::kGuillemet;
            }
            a->MetsMot(i, mot);
        }
        // One passage covers the sentence, from token 0 up to n, excluded.
        a->MetsPassages({{0, n}});
        a->MetsMotsParLangue(motsPhrase);
        if (s) {
            a->MetsDialogue(s->dialogue);
            for (const ScriptPhrase::Ligne& l : s->detections) {
                // A line may name a token the sentence does not have; it is dropped, as it has no
                // text to point at.
                if (l.jeton >= n)
                    continue;
                DonneesDetection d = l.detection;
                const Jeton& j = inst.jetons[static_cast<std::size_t>(l.jeton)];
                if (d.jetonFin > n)
                    d.jetonFin = n;
                // The last token covered. With token 3 and jetonFin 6 this is token 5; when no end
                // beyond the token is set, max() falls back to the token itself.
                const Jeton& f = inst.jetons[static_cast<std::size_t>(std::max(d.jetonFin, l.jeton + 1) - 1)];
                d.texteOriginal = inst.texte.SousChaine(j.debut, f.fin - j.debut);
                if (l.alternatives.empty()) {
                    a->AjouteDetection(std::move(d));
                    continue;
                }
                // The scripted detection comes first, then a copy for each proposition with its
                // own correction: two "alternative" lines make a list of three.
                std::vector<DonneesDetection> parAlternative{d};
                for (const UniChaine& proposition : l.alternatives) {
                    DonneesDetection autre = d;
                    autre.aCorrection = true;
                    autre.texteCorrige = proposition;
                    parAlternative.push_back(std::move(autre));
                }
                a->AjouteAlternatives(l.jeton, std::move(parAlternative));
            }
            for (const auto& [debut, fin] : s->groupes)
                a->AjouteGroupeJetons(debut, std::min(fin, n));
            a->MetsExemptee(s->exemptee);
            // An expression that starts past the last token is skipped, and one that runs past it
            // is cut at n.
            for (const ScriptPhrase::Expression& e : s->expressions)
                if (e.debut < n)
                    a->AjouteExpression(std::make_unique<ExpressionRegle>(
                        e.filtre, e.debut, std::min(e.fin, n), e.extraits, UniChaine(e.regle.c_str()), e.regle));
        }
        return a;
    }

    // The thread that reports the analyses.
    void Travaille(std::stop_token arret) {
        std::unique_lock verrou(mutex);
        for (;;) {
            // The front sentence alone is examined, so a closed generation there holds back those
            // behind it and the order of the queue is kept. A stop request ends the wait even when
            // the condition is false.
            signal.wait(verrou, arret, [this] {
                return !file.empty() && file.front()->monSuivi.generation <= generationOuverte &&
                       (mode == kAutomatique || permis > 0);
            });
            if (arret.stop_requested())
                return;
            PhraseZone* p = file.front();
            file.pop_front();
            if (mode == kPasAPas)
                --permis;
            const std::uint64_t epoqueLivraison = epoque;
            // Raised before the mutex is released, so that Interromps cannot believe the worker
            // idle while this sentence is in hand.
            ++enCours;
            // The queue holds no reference, so one is taken for the time the mutex is free; Libere
            // below gives it back.
            p->Retiens();
            // The client is called without the mutex and may ask the engine for its sentences. It
            // must not interrupt from this thread, though: Interromps would wait for the very
            // delivery that called it.
            verrou.unlock();
            const ScriptPhrase* s = script ? script->Trouve(p->DonneUniTexte()) : nullptr;
            if (s && s->attenteMs > 0) {
                std::mutex mutexAttente;
                std::condition_variable_any attente;
                std::unique_lock v(mutexAttente);
                // The predicate is false throughout, so this sleeps for the full delay unless a
                // stop request cuts it short. Interromps does not shorten it but waits for it to
                // end.
                attente.wait_for(v, arret, std::chrono::milliseconds(s->attenteMs), [] { return false; });
            }
            std::unique_ptr<AnalysePhrase> analyse;
            bool valable;
            {
                std::lock_guard v(mutex);
                // Checked after the delay, during which an interruption or a reload may have made
                // the sentence out of date.
                valable = epoque == epoqueLivraison && p->monSuivi.actuelle;
            }
            // A sentence the client declines is neither analysed nor marked as delivered, and
            // livrees does not count it.
            if (valable && client->AccepteAnalyse(p)) {
                analyse = Construis(*p);
                const auto* moteur = static_cast<const AnalyseMoteur*>(analyse.get());
                // Read before the client is called, because an analysis it accepts is no longer
                // ours to read afterwards.
                double m[3];
                for (int i = 0; i < 3; ++i)
                    m[i] = moteur->DonneNombreMotsLangue(i);
                // As the real engine: the sentence knows its languages before the client has it.
                p->MetsMasqueLangues(moteur->DonneMasqueLangues());
                bool acceptee = false;
                client->PhraseAnalysee(p, analyse.get(), acceptee);
                // An accepted analysis now belongs to the client. One left here is freed by the
                // reset below, while the sentence it was built from is still held.
                if (acceptee)
                    static_cast<void>(analyse.release());
                std::lock_guard v(mutex);
                // Tested again, since the sentence may have been replaced during the client call;
                // its words must then not enter the totals.
                if (p->monSuivi.actuelle) {
                    MarqueLivree(p);
                    for (int i = 0; i < 3; ++i) {
                        p->monSuivi.mots[i] = m[i];
                        mots[i] += m[i];
                    }
                }
                ++livrees;
            }
            analyse.reset();
            p->Libere();
            verrou.lock();
            --enCours;
            signalFin.notify_all();
        }
    }

    void Interromps() {
        std::unique_lock verrou(mutex);
        // Makes a delivery not yet checked by the worker give up. One already past that check runs
        // to its end, and the wait below covers it.
        ++epoque;
        // Sentences taken out of the queue go back to kAAnalyser, or MetsEnFile would pass them
        // over later.
        for (PhraseZone* p : file)
            if (p->monSuivi.actuelle)
                p->monSuivi.etat = PhraseZone::SuiviMoteur::kAAnalyser;
        file.clear();
        permis = 0;
        // The wait releases the mutex, which the worker needs in order to finish.
        signalFin.wait(verrou, [this] { return enCours == 0; });
    }

    // Under the mutex: every sentence not reported yet goes in line.
    void MetsEnFile() {
        for (PhraseZone* p : phrases)
            if (p->monSuivi.etat == PhraseZone::SuiviMoteur::kAAnalyser) {
                // The change of state keeps a sentence from being queued twice when loads follow
                // one another.
                p->monSuivi.etat = PhraseZone::SuiviMoteur::kEnFile;
                file.push_back(p);
            }
        chargementActif = !phrases.empty();
        affichageTermine = false;
    }
};

MoteurEssai::MoteurEssai(ClientCorr* client, std::shared_ptr<const ScriptAnalyses> script, eMode mode)
    : mesDonnees(std::make_unique<Donnees>()) {
    mesDonnees->client = client;
    mesDonnees->script = std::move(script);
    mesDonnees->mode = mode;
    // Started last, because the thread reads the client, script and mode without further notice.
    // It holds a plain pointer to Donnees, which stays at the same address on the heap.
    mesDonnees->fil = std::jthread([d = mesDonnees.get()](std::stop_token arret) { d->Travaille(arret); });
}

MoteurEssai::~MoteurEssai() {
    Donnees& d = *mesDonnees;
    d.fil.request_stop();
    d.signal.notify_all();
    // Joined before the mutex is taken, since the worker may need it to finish. The sentences can
    // then be removed with nobody using them.
    if (d.fil.joinable())
        d.fil.join();
    std::lock_guard verrou(d.mutex);
    d.file.clear();
    d.RetireToutes();
}

CtrlCorr::Fabrique MoteurEssai::FabriquePour(std::shared_ptr<const ScriptAnalyses> script, eMode mode,
                                             MoteurEssai** dernier) {
    // The lambda shares the script, so one factory can make several engines from it. The asked
    // language is ignored in favour of the script's. What dernier points at is written on each
    // creation and does not own the engine, so both lifetimes are the caller's concern.
    return [script, mode, dernier](ClientCorr* client, eLangue) -> std::unique_ptr<CtrlCorr> {
        auto moteur = std::make_unique<MoteurEssai>(client, script, mode);
        if (dernier)
            *dernier = moteur.get();
        return moteur;
    };
}

int MoteurEssai::LivreSuivantes(int nombre) {
    Donnees& d = *mesDonnees;
    d.Note("LivreSuivantes");
    std::unique_lock verrou(d.mutex);
    d.generationOuverte = d.generationChargee;
    const int avant = d.livrees;
    // No more permits than sentences in line: asking for 5 with 2 queued grants 2, and none is
    // left over for a later load.
    const int voulues = std::min<int>(nombre, static_cast<int>(d.file.size()));
    d.permis += voulues;
    d.signal.notify_all();
    // The second condition ends the wait when sentences were declined or dropped, since livrees
    // then stays short of the number wanted. The result may thus be lower than the number asked.
    d.signalFin.wait(verrou,
                     [&] { return d.livrees - avant >= voulues || (d.file.empty() && d.enCours == 0); });
    return d.livrees - avant;
}

std::vector<std::string> MoteurEssai::DonneJournal() const {
    std::lock_guard verrou(mesDonnees->mutex);
    return mesDonnees->journal;
}

int MoteurEssai::DonneNombreLivrees() const {
    std::lock_guard verrou(mesDonnees->mutex);
    return mesDonnees->livrees;
}

// The position itself is not used; the call serves to open the loaded generation. PhraseAffichee
// does the same with its arguments.
void MoteurEssai::MetsPositionAffichage(std::int32_t) {
    mesDonnees->Note("MetsPositionAffichage");
    mesDonnees->Ouvre();
}

void MoteurEssai::TermineAffichage(bool) {
    mesDonnees->Note("TermineAffichage");
    std::lock_guard verrou(mesDonnees->mutex);
    // Lets AnalyseEnCours answer false once the deliveries are done.
    mesDonnees->affichageTermine = true;
}

void MoteurEssai::TronqueApres(const Phrase* phrase) {
    Donnees& d = *mesDonnees;
    d.Note("TronqueApres");
    // Stops deliveries first, so no sentence is in the queue or in the worker's hands when it is
    // removed. Those kept are queued again by the next DonnePhrases or ChargeZones.
    d.Interromps();
    std::lock_guard verrou(d.mutex);
    d.RetireApres(phrase);
}

eLangue MoteurEssai::DonneLanguePrincipale() {
    mesDonnees->Note("DonneLanguePrincipale");
    std::lock_guard verrou(mesDonnees->mutex);
    // The script's language, or French without a script, is the fallback passed to the shared
    // computation.
    return mesDonnees->DonneLanguePrincipale(mesDonnees->script ? mesDonnees->script->DonneLangue()
                                                                : kFrancais);
}

std::uint32_t MoteurEssai::DonneMasqueLangues() {
    mesDonnees->Note("DonneMasqueLangues");
    std::lock_guard verrou(mesDonnees->mutex);
    return mesDonnees->DonneMasqueLangues();
}

void MoteurEssai::DonnePhrases(std::vector<Phrase*>& phrases) {
    Donnees& d = *mesDonnees;
    d.Note("DonnePhrases");
    std::lock_guard verrou(d.mutex);
    d.Renouvelle();
    // Puts sentences left to analyse back in line, for example after an interruption. Unlike
    // ChargeZones, this call does not open a generation.
    d.MetsEnFile();
    phrases.assign(d.phrases.begin(), d.phrases.end());
    d.signal.notify_all();
}

void MoteurEssai::DonneProportionsLangues(std::vector<double>& proportions) {
    mesDonnees->Note("DonneProportionsLangues");
    std::lock_guard verrou(mesDonnees->mutex);
    mesDonnees->DonneProportionsLangues(proportions);
}

void MoteurEssai::DonneSignesJumeles(std::vector<std::vector<SigneJumele>>& signes) {
    mesDonnees->Note("DonneSignesJumeles");
    std::lock_guard verrou(mesDonnees->mutex);
    signes = mesDonnees->signes;
}

void MoteurEssai::InterromptAnalyse() {
    mesDonnees->Note("InterromptAnalyse");
    mesDonnees->Interromps();
}

const JeuDeVariantes* MoteurEssai::LisJeuDeVariantes(sdd::TamponMemoire& flux) {
    mesDonnees->Note("LisJeuDeVariantes");
    return JeuDeVariantes::Lis(flux);
}

void MoteurEssai::PhraseAffichee(const Phrase*, bool, bool, bool) {
    mesDonnees->Note("PhraseAffichee");
    mesDonnees->Ouvre();
}

void MoteurEssai::MetsLanguesACorriger(std::uint32_t) {
    // Noted for the test and nothing more: neither the languages nor the document options change
    // what the script answers.
    mesDonnees->Note("MetsLanguesACorriger");
}

void MoteurEssai::MetsOptionsDocument(bool, bool, bool) {
    mesDonnees->Note("MetsOptionsDocument");
}

void MoteurEssai::ChargeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) {
    Donnees& d = *mesDonnees;
    d.Note("ChargeZones");
    // Comes before Recharge, so it opens what was loaded until now; a newer generation waits for a
    // later call such as Active or AnalyseEnCours.
    d.Ouvre();
    std::vector<std::vector<SigneJumele>> signes;
    const std::vector<SegmentDeZone> segments = DecoupeEnSegments(zones, &signes);
    std::lock_guard verrou(d.mutex);
    // The callback takes a sentence out of the queue, where a pointer without a reference would
    // otherwise outlast it.
    d.Recharge(zones, segments, OptionsJetons{}, [&d](PhraseZone* p) {
        d.file.erase(std::remove(d.file.begin(), d.file.end(), p), d.file.end());
    });
    d.signes = std::move(signes);
    d.MetsEnFile();
    phrases.assign(d.phrases.begin(), d.phrases.end());
    d.signal.notify_all();
}

void MoteurEssai::Active() {
    mesDonnees->Note("Active");
    mesDonnees->Ouvre();
}

bool MoteurEssai::AnalyseEnCours() {
    Donnees& d = *mesDonnees;
    d.Note("AnalyseEnCours");
    d.Ouvre();
    std::lock_guard verrou(d.mutex);
    // Stays true after the last delivery until TermineAffichage is called. Asking has an effect
    // too: Ouvre above lets the worker report the loaded sentences.
    return !d.ToutesLivrees() || (d.chargementActif && !d.affichageTermine);
}

void MoteurEssai::InvalideAnalyses() {
    Donnees& d = *mesDonnees;
    d.Note("InvalideAnalyses");
    // The worker must be idle before the analyses are invalidated, or one in progress could still
    // be marked as delivered.
    d.Interromps();
    std::lock_guard verrou(d.mutex);
    d.InvalideToutes();
}

void MoteurEssai::Vide() {
    Donnees& d = *mesDonnees;
    d.Note("Vide");
    d.Interromps();
    std::lock_guard verrou(d.mutex);
    d.RetireToutes();
}

void MoteurEssai::DecoupeZones(const std::vector<TexteDeZone>& zones, std::vector<Phrase*>& phrases) {
    mesDonnees->Note("DecoupeZones");
    // Works outside the engine's own list: the sentences go to the caller's vector and are not
    // queued for analysis.
    CreePhrasesDesZones(zones, OptionsJetons{}, phrases);
}

std::unique_ptr<InterfaceAnalex_MotResultat> MoteurEssai::DonneResultatMot(const MotPourPrismeMots& mot) {
    mesDonnees->Note("DonneResultatMot");
    if (mot.DonneClasse() == kClasseNonLexicale)
        return nullptr;
    // Whatever the script says, a lexical word comes back as a correct noun with entry number 1,
    // so a test gets a known result that is not null.
    return std::make_unique<InterfaceAnalex_MotResultat>(
        mot.DonneLangue(), mot.DonneForme(), mot.DonneLemme(), UniChaine("nom"), 1,
        InterfaceAnalex_MotResultat::kMotCorrect | InterfaceAnalex_MotResultat::kMotNom);
}

} // namespace lexivor::essai
