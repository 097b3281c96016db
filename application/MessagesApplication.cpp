/*
 * Turns a message number into its translated text through a small table of French source strings,
 * and builds error alerts from two such numbers. The product name is filled in after translation,
 * so a translated text has to keep the {1} mark where the name belongs. An alert takes both its
 * message and its explanation from that same lookup.
 */
#include "application/MessagesApplication.h"

#include "application/IdentiteProduit.h"
#include "fondrel/Traduction.h"
#include "fondrel/UniChaine.h"

namespace {

struct MessageNumerote {
    int monNumero;
    const char* monTexte; // French source text; "{1}" is the product name
};

// Entries are found by comparing numbers, not by index, so gaps such as 9 to 19 do no harm; with a
// duplicate number the first entry would win.
constexpr MessageNumerote kMessages[] = {
    {0, "Une erreur de type indéfini s’est produite (code 0)."},
    {1, "Une erreur de type indéfini s’est produite."},
    {2, "Votre écran est trop petit."},
    {3, "Pour utiliser {1} avec plus d’efficacité, il est recommandé d’utiliser un écran d’au moins "
        "800\u00A0x\u00A0600."},
    {4, "Impossible d’ouvrir les dictionnaires."},
    {5, "Impossible d’ouvrir le correcteur."},
    {6, "Impossible d’ouvrir les guides."},
    {7, "Impossible d’ouvrir le dictionnaire personnel."},
    {8, "Les guides ne peuvent être utilisés."},
    {20, "Impossible d’écrire les préférences."},
    {21, "Impossible d’accéder aux préférences système ou à celles de l’utilisateur. Assurez-vous de "
         "posséder les privilèges d’accès appropriés."},
    {22, "Placez bien le curseur dans votre document ou sélectionnez le texte à corriger et réessayez."},
    {23, "Le correcteur n’a pas reçu de texte."},
    {24, "Un ou plusieurs mots ont changé de statut."},
    {25, "Vérifier les mots ayant une alerte dans la liste des mots."},
};

} // namespace

UniChaine DonneMessageErreur(int numero) {
    for (const MessageNumerote& m : kMessages) {
        if (m.monNumero == numero)
            return sdd::Remplis(_Tr(m.monTexte), {DonneNomProduit()});
    }
    return UniChaine();
}

DAlerteInfo CreeAlerteErreur(DAlerteInfo::eTypeDialogue type, int numeroMessage, int numeroExplication,
                             int code, int valeurA, int valeurB) {
    // Only the explanation treats 0 apart: message 0 is looked up and gives the text ending in
    // "(code 0)".
    UniChaine message = DonneMessageErreur(numeroMessage);
    // 0 has a text of its own, but as an explanation number it means "none".
    UniChaine explication = numeroExplication != 0 ? DonneMessageErreur(numeroExplication) : UniChaine();
    return DAlerteInfoErreur(type, std::move(message), std::move(explication), code, UniChaine(), valeurA,
                             valeurB);
}
