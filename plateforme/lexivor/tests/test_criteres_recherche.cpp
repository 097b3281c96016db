// The advanced search's criteria: the catalogue, copies and comparisons, validity, the fill of a
// headword, the three text forms (read from saved states, favourites and links, so also fed garbage)
// and the texts that name a search.

#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/CtrlRechercheAvancee.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>

namespace {

using Pointeur = CritereRechercheAvancee::Pointeur;
using Groupe = CritereGroupeRechercheAvancee;
using Simple = CritereSimpleRechercheAvancee;
using V = ValeurRechercheAvancee;

// Builds a criterion directly from its parts, without going through the catalogue, so a test can
// make one the catalogue would not offer: an unknown kind such as Couleur, or Mot with the
// operator auMoins. The expected result is stored whatever its type, which lets a text stand where
// a number is wanted.
std::shared_ptr<Simple> Critere(const char16_t* ident, const char16_t* operateur, V valeur) {
    Simple::TableParametres parametres;
    // A null operator leaves the parameter out altogether. Synonyme is valid that way, while Mot
    // is not.
    if (operateur)
        parametres[Simple::kParametreOperateur] = V(UniChaine(operateur));
    parametres[Simple::kParametreResultatAttendu] = std::move(valeur);
    return std::make_shared<Simple>(UniChaine(ident), std::move(parametres));
}

// One criterion of every kind of the catalogue, values holding every reserved character, an
// inactive one and a nested OU group.
std::shared_ptr<Groupe> GroupeCompletEssai() {
    auto groupe = std::make_shared<Groupe>(Groupe::kEt);
    // Has to stay first and keep an operator other than contient: the copy test takes
    // DonneCriteres()[0], casts it to a simple criterion, then switches it to contient and expects
    // the similarity to be lost.
    groupe->AjouteCritere(Critere(u"Mot", u"commencePar", V(UniChaine(u"a|b;c,d=e:f%g\\h\ni*?&#"))));
    groupe->AjouteCritere(Critere(u"NombreLettres", u"inferieurA", V(7)));
    groupe->AjouteCritere(Critere(u"Categorie", u"est", V(UniChaine(u"nomFeminin"))));
    // The two-string value is the word type, the form and then the encoded fragment. Synonyme
    // accepts no plain text.
    groupe->AjouteCritere(Critere(u"Synonyme", nullptr, V(UniChaine(u"maison"), UniChaine(u"MR2.1.3.12.nom.maison"))));
    auto frequence = Critere(u"Frequence", u"auMoins", V(3));
    // The inactive flag must survive the copy and the text forms like any value. The group stays
    // valid because its other criteria are active.
    frequence->MetsActif(false);
    groupe->AjouteCritere(frequence);
    // A group inside a group makes the readers and writers recurse, and its OU differs from the
    // outer ET so that a mix-up of the two operators breaks the equality.
    auto ou = std::make_shared<Groupe>(Groupe::kOu);
    ou->AjouteCritere(Critere(u"Mot", u"terminePar", V(UniChaine(u"tion"))));
    ou->AjouteCritere(Critere(u"Mot", u"anagrammes", V(UniChaine(u"chien"))));
    groupe->AjouteCritere(ou);
    return groupe;
}

// Applied to each text form of the round trip. The inputs do hold bars, in a criterion's value, in
// an option's key and in an option's value, so a bar that goes out unescaped is caught here.
bool SansBarre(const UniChaine& texte) {
    return texte.Vue().find(u'|') == std::u16string_view::npos;
}

// ---- The catalogue

// A row can be built for every kind: each expected result and each way of entering a value is offered.
TEST(CatalogueCriteres, CouvreChaqueResultatEtChaqueSaisie) {
    // Filled over the whole loop and compared after it: the result types must be exactly 0 to 3
    // and the ways of entry must add up to 1 | 2 | 4 = 7. A catalogue that loses its only
    // criterion of one sort fails there even when each remaining one is sound.
    std::set<int> resultats;
    int entrees = 0;
    std::set<std::u16string> idents;
    for (const DescriptionCritere* d : PreteDescriptionsCritere()) {
        resultats.insert(d->TypeResultatAttendu());
        entrees |= d->OptionsEntreeValeur();
        // insert gives false in second for an identifier already seen. Identifiers must be unique,
        // since the lookup by identifier below can return only one description.
        EXPECT_TRUE(idents.insert(d->Ident().u16()).second) << d->Ident().EnUTF8();
        EXPECT_FALSE(d->Nom().EstVide());
        EXPECT_FALSE(d->Etiquette().EstVide());
        // Comparing with 6 asks for both bits, 2 and 4. A plain non-zero test would let through a
        // criterion offered in one language alone.
        EXPECT_EQ(d->Langues() & 6u, 6u) << "French and English";
        // Compares pointers: the list and the lookup must hand out the same description object,
        // not two equal ones.
        EXPECT_EQ(PreteDescriptionsCritere(d->Ident()), d);
        const auto nouveau = d->CreerCritere();
        ASSERT_TRUE(nouveau);
        EXPECT_EQ(nouveau->Ident(), d->Ident());
        EXPECT_TRUE(nouveau->EstActif());
        // A kind may have no operators at all, and then there is nothing to check. Otherwise a new
        // criterion must start on an operator that its own kind accepts.
        if (!d->Operateurs().empty()) {
            EXPECT_TRUE(d->AccepteOperateur(nouveau->DonneOperateur())) << d->Ident().EnUTF8();
        }
        // The choices must exist both when no language is set and in English, or the row for an
        // enumeration would have an empty list.
        if (d->TypeResultatAttendu() == DescriptionCritere::kResultatEnumeration) {
            EXPECT_FALSE(d->ValeursEnumerations(kLangueIndefinie).empty());
            EXPECT_FALSE(d->ValeursEnumerations(kAnglais).empty());
        }
        for (const OperateurCritere& o : d->Operateurs()) {
            // Separators share the list with the operators but are not choices, so they need no
            // known identifier.
            if (!o.EstSeparateur()) {
                EXPECT_NE(CritereRechercheAvancee::OperateurAvecIdentificateur(o.Ident()),
                          CritereRechercheAvancee::kOperateurInconnu)
                    << o.Ident().EnUTF8();
            }
        }
    }
    EXPECT_EQ(resultats, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(entrees, 1 | 2 | 4);
    // An unknown identifier gives null, not some default description.
    EXPECT_EQ(PreteDescriptionsCritere(UniChaine(u"Inconnu")), nullptr);
}

// The slider's labels are frequency words; other criteria show the number.
TEST(CatalogueCriteres, TexteDeFrequence) {
    // The text comes from the argument, not from the value the criterion holds: it holds 0 here
    // and 4 is asked, which reads "très courant". The flag selects the short wording. For
    // NombreLettres, 12 simply reads "12".
    EXPECT_EQ(Critere(u"Frequence", u"auMoins", V(0))->DonneTexteFrequence(4, false), UniChaine(u"très courant"));
    EXPECT_EQ(Critere(u"Frequence", u"auMoins", V(0))->DonneTexteFrequence(4, true), UniChaine(u"très cour."));
    EXPECT_EQ(Critere(u"NombreLettres", u"egal", V(0))->DonneTexteFrequence(12, false), UniChaine(u"12"));
}

// ---- Validity, copies, comparisons

TEST(CriteresRecherche, Validite) {
    // Each row builds its criterion through a function returning the base pointer, so simple
    // criteria and groups fit in one table and a row can take several statements to build its own.
    struct Cas {
        const char* nom;
        std::function<Pointeur()> critere;
        bool valide;
    };
    // The near pairs mark the limits: NombreLettres takes 40 and refuses 41, and blanks alone
    // count as an empty word. Synonyme takes a word value even when its fragment is empty, but
    // refuses the same word given as plain text. An operator must belong to the kind: auMoins
    // suits Frequence and not Mot.
    const Cas cas[] = {
        {"mot", [] { return Critere(u"Mot", u"contient", V(UniChaine(u"ch"))); }, true},
        {"mot vide", [] { return Critere(u"Mot", u"contient", V(UniChaine(u"  "))); }, false},
        {"opérateur d'un autre critère", [] { return Critere(u"Mot", u"auMoins", V(UniChaine(u"ch"))); }, false},
        {"sans opérateur", [] { return Critere(u"Mot", nullptr, V(UniChaine(u"ch"))); }, false},
        {"nombre dans les bornes", [] { return Critere(u"NombreLettres", u"egal", V(40)); }, true},
        {"nombre hors bornes", [] { return Critere(u"NombreLettres", u"egal", V(41)); }, false},
        {"texte pour un nombre", [] { return Critere(u"NombreLettres", u"egal", V(UniChaine(u"4"))); }, false},
        {"catégorie connue", [] { return Critere(u"Categorie", u"nEstPas", V(UniChaine(u"verbe"))); }, true},
        {"catégorie inconnue", [] { return Critere(u"Categorie", u"est", V(UniChaine(u"planète"))); }, false},
        {"mot des dictionnaires", [] { return Critere(u"Synonyme", nullptr, V(UniChaine(u"chat"), UniChaine())); }, true},
        {"texte pour un mot", [] { return Critere(u"Synonyme", nullptr, V(UniChaine(u"chat"))); }, false},
        {"genre inconnu", [] { return Critere(u"Couleur", nullptr, V(UniChaine(u"bleu"))); }, false},
        {"groupe vide", [] { return std::make_shared<Groupe>(); }, false},
        {"groupe valide", [] { return GroupeCompletEssai(); }, true},
        {"groupe d'inactifs",
         [] {
             auto g = std::make_shared<Groupe>();
             auto c = Critere(u"Mot", u"contient", V(UniChaine(u"ch")));
             // The criterion is sound in itself, as the first row shows. The group is refused
             // because nothing active is left in it to search.
             c->MetsActif(false);
             g->AjouteCritere(c);
             return g;
         },
         false},
        {"groupe avec un invalide",
         [] {
             auto g = GroupeCompletEssai();
             // The group was valid before this addition, so the count of 0 letters, below the
             // accepted range, is what turns the answer. One invalid active criterion is enough to
             // refuse the whole group.
             g->AjouteCritere(Critere(u"NombreLettres", u"egal", V(0)));
             return g;
         },
         false},
        {"groupe ni ET ni OU", [] { return std::make_shared<Groupe>(static_cast<Groupe::eTypeOperateurLogique>(3)); },
         false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.critere()->EstValide(), c.valide) << c.nom;
}

// A copy shares nothing: the page may change its criteria while a state keeps its own.
TEST(CriteresRecherche, CopieIndependanteEgaleEtSimilaire) {
    const auto original = GroupeCompletEssai();
    const Pointeur copie = original->Copie();
    ASSERT_TRUE(*copie == *original);
    // Changes are made to the original and looked for in the copy. The list holds base pointers,
    // hence the cast, and the criterion reached is the group's own, so changing it changes the
    // original.
    auto premier = std::dynamic_pointer_cast<Simple>(original->DonneCriteres()[0]);
    // auto takes a copy of the table, so an edit reaches the criterion only once MetsParametres
    // puts the table back.
    auto parametres = premier->Parametres();
    parametres[Simple::kParametreResultatAttendu] = V(UniChaine(u"autre"));
    premier->MetsParametres(parametres);
    EXPECT_FALSE(*copie == *original);
    // Only a value changed: the same search, refined.
    EXPECT_TRUE(copie->EstSimilaire(*original));
    // Another operator is another search: going from commencePar to contient ends the similarity
    // that the change of value had left intact.
    parametres[Simple::kParametreOperateur] = V(UniChaine(u"contient"));
    premier->MetsParametres(parametres);
    EXPECT_FALSE(copie->EstSimilaire(*original));
    premier->MetsActif(false);
    // A group with criteria is not similar to an empty one, and a copy of a copy can be compared
    // like the first.
    EXPECT_FALSE(copie->Copie()->EstSimilaire(*std::make_shared<Groupe>()));
    // Null is a legal argument on either side: two absent searches are equal, an absent one and a
    // real one are not.
    EXPECT_TRUE(CriteresEgaux(nullptr, nullptr));
    EXPECT_FALSE(CriteresEgaux(copie, nullptr));
}

// The search of a headword in each search mode of the proposals.
TEST(CriteresRecherche, RemplisSelonLeModeDeRecherche) {
    // Modes 1 and 3 give commencePar, 4 and 6 contient, 7 and 9 terminePar, 10 anagrammes. Mode 0
    // gives correspond, and so does 42, which stands for a mode outside the table: it falls back
    // instead of failing.
    const std::pair<int, int> cas[] = {{0, CritereRechercheAvancee::kCorrespond},
                                       {1, CritereRechercheAvancee::kCommencePar},
                                       {3, CritereRechercheAvancee::kCommencePar},
                                       {4, CritereRechercheAvancee::kContient},
                                       {6, CritereRechercheAvancee::kContient},
                                       {7, CritereRechercheAvancee::kTerminePar},
                                       {9, CritereRechercheAvancee::kTerminePar},
                                       {10, CritereRechercheAvancee::kAnagrammes},
                                       {42, CritereRechercheAvancee::kCorrespond}};
    for (const auto& [mode, operateur] : cas) {
        Groupe groupe;
        // Something is already in the group, so the size of 1 after Remplis proves that the old
        // content is replaced and not added to.
        groupe.AjouteCritere(UniChaine(u"NombreLettres"));
        groupe.Remplis(UniChaine(u"ch?t"), mode);
        ASSERT_EQ(groupe.Taille(), 1u) << mode;
        // The last argument restricts the search to active criteria, so finding the word here also
        // shows that Remplis leaves it active.
        const auto mot = groupe.DonneNiemeCritere(lexivor::kCritereMot, 0, true);
        ASSERT_TRUE(mot) << mode;
        EXPECT_EQ(mot->DonneOperateur(), operateur) << mode;
        EXPECT_EQ(mot->DonneParametre(Simple::kParametreResultatAttendu).ValeurChaine(), UniChaine(u"ch?t"));
        EXPECT_TRUE(groupe.EstValide()) << mode;
        EXPECT_EQ(groupe.EstRechercheAnagrammes(), mode == 10) << mode;
    }
}

TEST(CriteresRecherche, AjoutParIdentifiantEtNiemeCritere) {
    Groupe groupe;
    // An unknown identifier gives a null result and must leave the group as it was, which the size
    // of 0 confirms.
    EXPECT_FALSE(groupe.AjouteCritere(UniChaine(u"Inconnu")));
    EXPECT_EQ(groupe.Taille(), 0u);
    const auto premier = groupe.AjouteCritere(lexivor::kCritereMot);
    // The n-th criterion is counted in reading order, going down into inner groups where they
    // stand. Mot number 0 is premier, number 1 is the one inside this group and number 2 is
    // troisieme. The size counts direct members only, so the inner group counts for one and the
    // total is 3.
    auto dedans = std::make_shared<Groupe>(Groupe::kOu);
    const auto second = dedans->AjouteCritere(lexivor::kCritereMot);
    groupe.AjouteCritere(dedans);
    const auto troisieme = groupe.AjouteCritere(lexivor::kCritereMot);
    EXPECT_EQ(groupe.Taille(), 3u);
    EXPECT_EQ(groupe.DonneNiemeCritere(lexivor::kCritereMot, 0, false), premier);
    EXPECT_EQ(groupe.DonneNiemeCritere(lexivor::kCritereMot, 1, false), second);
    EXPECT_EQ(groupe.DonneNiemeCritere(lexivor::kCritereMot, 2, false), troisieme);
    EXPECT_EQ(groupe.DonneNiemeCritere(lexivor::kCritereMot, 3, false), nullptr);
    // Once the inner criterion is inactive, counting only active ones skips it: number 1 moves
    // from second to troisieme. This also shows that the group shares the criterion it was given
    // and does not copy it.
    second->MetsActif(false);
    EXPECT_EQ(groupe.DonneNiemeCritere(lexivor::kCritereMot, 1, true), troisieme);
    EXPECT_EQ(groupe.DonneNiemeCritere(lexivor::kCritereCategorie, 0, false), nullptr);
}

// ---- Text forms

TEST(FormesTexteCriteres, ChaqueGenreRevientParLesTroisFormes) {
    // Besides the full group, a lone criterion with no group around it and an empty OU group must
    // come back. The text forms carry structure and not validity: an empty group is invalid, yet
    // it is still written and read.
    std::vector<Pointeur> arbres = {GroupeCompletEssai(), Critere(u"Mot", u"correspond", V(UniChaine(u"ch?t"))),
                                    std::make_shared<Groupe>(Groupe::kOu)};
    for (const DescriptionCritere* d : PreteDescriptionsCritere())
        arbres.push_back(d->CreerCritere());
    CritereRechercheAvancee::OptionsRequete requete;
    // 2 to the power 40 does not fit in 32 bits, so a reader or writer that cuts the number down
    // to 32 would bring back 0.
    requete[UniChaine(u"BitsLanguesActives")] = 1ull << 40;
    // The key itself holds a reserved character, and the value 0 must be kept as an entry and not
    // dropped as if unset.
    requete[UniChaine(u"a|b")] = 0;
    CritereRechercheAvancee::OptionsAffichage affichage;
    affichage[UniChaine(u"tri")] = UniChaine(u"colonne|2;x=y");
    // An empty value is still an entry: the size of 2 checked below fails if it is left out.
    affichage[UniChaine(u"vide")] = UniChaine();
    for (const Pointeur& arbre : arbres) {
        // The first form is a list of texts, each checked for the bar on its own.
        const auto liste = arbre->Serialise();
        for (const UniChaine& texte : liste)
            EXPECT_TRUE(SansBarre(texte)) << texte.EnUTF8();
        const Pointeur depuisListe = CritereRechercheAvancee::Deserialise(liste);
        ASSERT_TRUE(depuisListe);
        // Compares the contents through the pointers. Comparing the pointers themselves would
        // always fail, since reading builds new objects.
        EXPECT_TRUE(*depuisListe == *arbre);

        const UniChaine chaine = arbre->SerialiseEnChaine();
        EXPECT_TRUE(SansBarre(chaine)) << chaine.EnUTF8();
        const Pointeur depuisChaine = CritereRechercheAvancee::DeserialiseDeChaine(chaine);
        ASSERT_TRUE(depuisChaine) << chaine.EnUTF8();
        EXPECT_TRUE(*depuisChaine == *arbre);

        // The third form also carries the two option tables. They are read into fresh ones for
        // each tree, so nothing left from the previous tree can satisfy the checks.
        const UniChaine avecOptions = arbre->SerialiseEnChaineAvecOptions(requete, affichage);
        EXPECT_TRUE(SansBarre(avecOptions)) << avecOptions.EnUTF8();
        CritereRechercheAvancee::OptionsRequete requeteLue;
        CritereRechercheAvancee::OptionsAffichage affichageLu;
        const Pointeur depuisOptions =
            CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(avecOptions, requeteLue, affichageLu);
        ASSERT_TRUE(depuisOptions) << avecOptions.EnUTF8();
        EXPECT_TRUE(*depuisOptions == *arbre);
        EXPECT_EQ(requeteLue.Taille(), 2u);
        EXPECT_EQ(*requeteLue.Trouve(UniChaine(u"BitsLanguesActives")), 1ull << 40);
        EXPECT_EQ(*requeteLue.Trouve(UniChaine(u"a|b")), 0u);
        EXPECT_EQ(affichageLu.Taille(), 2u);
        EXPECT_EQ(*affichageLu.Trouve(UniChaine(u"tri")), UniChaine(u"colonne|2;x=y"));
    }
}

TEST(FormesTexteCriteres, UnTexteMalFormeNeDonneRienEtDitPourquoi) {
    // The round trip above shows that this text reads well. Below it serves with one extra
    // semicolon, then cut to 0, 3, 6 characters and so on, always short of its full length.
    const UniChaine bon = GroupeCompletEssai()->SerialiseEnChaine();
    // Rows without a remark: an empty text, a heading with no criteria, another heading (RA2), a
    // record letter that is neither G nor S, a negative count, and an escape whose digits are not
    // hexadecimal. 4294967296 is 2 to the power 32, one more than 32 unsigned bits can hold.
    std::vector<UniChaine> mauvais = {
        UniChaine(),
        UniChaine(u"RA1"),
        UniChaine(u"RA2;S,Mot,1"),
        UniChaine(u"RA1;X,1"),
        UniChaine(u"RA1;G,1,2,1;S,Mot,1"),          // one criterion short
        UniChaine(u"RA1;G,3,0,1"),                  // neither ET nor OU
        UniChaine(u"RA1;G,1,99999999999999999999,1"), // count beyond any number
        UniChaine(u"RA1;G,1,-1,1"),
        UniChaine(u"RA1;S,Mot,2"),                  // activation neither 0 nor 1
        UniChaine(u"RA1;S,,1"),                     // no kind
        UniChaine(u"RA1;S,Mot,1,Operateur"),        // parameter without value
        UniChaine(u"RA1;S,Mot,1,Operateur=1:x:y"),  // value of three fields
        UniChaine(u"RA1;S,Mot,1,Operateur=9:x::0"), // type of value unknown
        UniChaine(u"RA1;S,Mot,1,Operateur=1:%7:x:0"), // cut escape
        UniChaine(u"RA1;S,Mot,1,Operateur=1:%zzzz::0"),
        UniChaine(u"RA1;S,Mot,1,a=1:x::0,a=1:y::0"), // the same parameter twice
        UniChaine(u"RA1;S,NombreLettres,1,ResultatAttendu=2:::4294967296"),
        UniChaine(u"RA1;S,Mot,1;S,Mot,1"), // text after the criteria
        bon + UniChaine(u";"),
    };
    // A group nested beyond reason.
    UniChaine profond(u"RA1");
    for (int i = 0; i < 100; ++i)
        profond += UniChaine(u";G,1,1,1");
    // The last record gives the innermost group the one criterion it announces, so all the counts
    // agree and the depth of 100 is the only cause left for the refusal.
    mauvais.push_back(profond + UniChaine(u";S,Mot,1"));
    // Every cut of a good text.
    for (long n = 0; n < bon.Longueur(); n += 3)
        mauvais.push_back(bon.SousChaine(0, n));
    // A refusal has two parts, null and a reason. The reason starts empty for each text, so a
    // message left by an earlier one cannot count.
    for (const UniChaine& texte : mauvais) {
        UniChaine raison;
        EXPECT_EQ(CritereRechercheAvancee::DeserialiseDeChaine(texte, &raison), nullptr) << texte.EnUTF8();
        EXPECT_FALSE(raison.EstVide()) << texte.EnUTF8();
    }
    // Holds an entry beforehand to show that a failed read leaves the caller's options alone, even
    // when it fails after some options were already read.
    CritereRechercheAvancee::OptionsRequete requete;
    requete[UniChaine(u"garde")] = 5;
    CritereRechercheAvancee::OptionsAffichage affichage;
    // In order: no options at all, a negative number, 2 to the power 64, which is one above the
    // largest 64-bit value, the two sections in the wrong order, and a display option without a
    // value.
    for (const char16_t* texte : {u"RA1;S,Mot,1", u"RA1;S,Mot,1;RQ,a=-1;AF", u"RA1;S,Mot,1;RQ,a=18446744073709551616;AF",
                                  u"RA1;S,Mot,1;AF;RQ", u"RA1;S,Mot,1;RQ,a=1;AF,b"}) {
        UniChaine raison;
        EXPECT_EQ(CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(UniChaine(texte), requete, affichage, &raison),
                  nullptr)
            << UniChaine(texte).EnUTF8();
        EXPECT_FALSE(raison.EstVide());
    }
    // Nothing read, nothing changed.
    EXPECT_EQ(requete.Taille(), 1u);
    EXPECT_TRUE(affichage.EstVide());
}

// Random bytes and mutations of a good text: null or criteria, never a crash.
TEST(FormesTexteCriteres, TextesAleatoires) {
    // A fixed seed makes mt19937 give the same numbers on each run, so a failing text can be found
    // again.
    std::mt19937 alea(88);
    const UniChaine bon = GroupeCompletEssai()->SerialiseEnChaineAvecOptions({}, {});
    // Drawn mostly from the characters the form itself uses, so that many altered texts stay close
    // to the grammar and get past the first checks of the reader.
    const std::u16string alphabet = u"RA1GS;,=:%|0123456789abcdefMotRQAF\\-é";
    for (int i = 0; i < 3000; ++i) {
        // Each round starts again from the good text, so the one to four changes do not pile up
        // from round to round.
        std::u16string texte = bon.u16();
        const int changements = 1 + static_cast<int>(alea() % 4);
        for (int j = 0; j < changements && !texte.empty(); ++j)
            texte[alea() % texte.size()] = alphabet[alea() % alphabet.size()];
        // One round in three, 0, 3, 6 and so on, drops the altered text for a random one of 0 to
        // 39 characters.
        if (i % 3 == 0) {
            texte.clear();
            for (unsigned n = alea() % 40; n > 0; --n)
                texte.push_back(alphabet[alea() % alphabet.size()]);
        }
        CritereRechercheAvancee::OptionsRequete requete;
        CritereRechercheAvancee::OptionsAffichage affichage;
        const Pointeur lu = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(UniChaine(texte), requete, affichage);
        if (lu) { // what reads writes back to a text that reads the same
            // Goes through the form without options, so only the criteria are compared.
            const Pointeur relu = CritereRechercheAvancee::DeserialiseDeChaine(lu->SerialiseEnChaine());
            ASSERT_TRUE(relu);
            EXPECT_TRUE(*relu == *lu);
        }
        (void)CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(texte));
    }
}

// ---- Texts that name a search

TEST(FormesCriteres, AbregeeEtLongue) {
    const auto joker = std::make_shared<Groupe>();
    // Mode 0 gives the operator correspond, hence "correspond à" in the expected text.
    joker->Remplis(UniChaine(u"ch?t"), 0);
    struct Cas {
        const char* nom;
        Pointeur criteres;
        bool valeurSeule;
        bool abrege;
        const char16_t* attendu;
    };
    // Used alone, inside the next group and in the long form. Groups share their members, so
    // switching one of its criteria off has to wait until the table has been checked.
    auto deux = std::make_shared<Groupe>(Groupe::kOu);
    deux->AjouteCritere(Critere(u"Mot", u"commencePar", V(UniChaine(u"ch"))));
    deux->AjouteCritere(Critere(u"Categorie", u"est", V(UniChaine(u"nomFeminin"))));
    // Holds five members, the inner group counting as one. The shortened form keeps the first
    // three and ends with an ellipsis, while the full form names them all. The inner group is put
    // in parentheses, and the frequency 3 is written with its word, "courant".
    auto quatre = std::make_shared<Groupe>(Groupe::kEt);
    quatre->AjouteCritere(Critere(u"NombreLettres", u"superieurA", V(3)));
    quatre->AjouteCritere(deux);
    quatre->AjouteCritere(Critere(u"Frequence", u"auMoins", V(3)));
    quatre->AjouteCritere(Critere(u"Synonyme", nullptr, V(UniChaine(u"maison"), UniChaine())));
    quatre->AjouteCritere(Critere(u"Mot", u"contient", V(UniChaine(u"a"))));
    // The value alone is shown only when there is a single criterion. The OU pair asks for it as
    // well and still gets the full wording, because its bare values would not say what they belong
    // to. A null search gives an empty text.
    const Cas cas[] = {
        {"joker", joker, false, false, u"Mot correspond à ch?t"},
        {"joker, valeur seule", joker, true, true, u"ch?t"},
        {"deux critères", deux, true, false, u"Mot commence par ch ou Catégorie est nom féminin"},
        {"imbriqués", quatre, false, false,
         u"Nombre de lettres supérieur à 3 et (Mot commence par ch ou Catégorie est nom féminin) et Fréquence au "
         u"moins courant et Synonyme de maison et Mot contient a"},
        {"abrégé", quatre, false, true,
         u"Nombre de lettres supérieur à 3 et (Mot commence par ch ou Catégorie est nom féminin) et Fréquence au "
         u"moins courant …"},
        {"aucun", nullptr, false, false, u""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CtrlRechercheAvancee::PreteFormeAbregee(c.criteres, c.valeurSeule, c.abrege).u16(),
                  std::u16string(c.attendu))
            << c.nom;
    // The long form puts each criterion on its own line, with a no-break space before the colon
    // and the joining word at the start of the following line.
    EXPECT_EQ(CtrlRechercheAvancee::PreteFormeLongue(deux).u16(),
              std::u16string(u"Mot\u00A0: commence par ch\nou Catégorie\u00A0: est nom féminin"));
    // An inactive criterion is not searched, so not named.
    std::dynamic_pointer_cast<Simple>(deux->DonneCriteres()[1])->MetsActif(false);
    // With one active criterion left, the value alone is possible again, where the same group with
    // both active gave the whole phrase.
    EXPECT_EQ(CtrlRechercheAvancee::PreteFormeAbregee(deux, true, false).u16(), std::u16string(u"ch"));
}

TEST(FormesCriteres, ValeurDUnMotResultat) {
    const InterfaceAnalex_MotResultat mot(kFrancais, UniChaine(u"maison"), UniChaine(u"maison"),
                                          UniChaine(u"nom féminin"), 12, InterfaceAnalex_MotResultat::kMotCorrect);
    // The value made from a word result keeps the form to display and the encoded fragment that
    // tells the word apart. It has the word type, the only one Synonyme accepts, so it can be
    // searched as it is.
    const V valeur = V::DepuisMotResultat(mot);
    EXPECT_EQ(valeur.DonneType(), V::kMot);
    EXPECT_EQ(valeur.ValeurForme(), UniChaine(u"maison"));
    EXPECT_EQ(valeur.ValeurChaine(), mot.DonneFragmentEncode());
    EXPECT_TRUE(Critere(u"Synonyme", nullptr, valeur)->EstValide());
}

} // namespace
