/*
 * Answers whether the start must force an update check, by reading the versions of the engine and
 * of the French and English modules and comparing all three numbers.
 */
#include "application/qt/MiseAJour.h"

#include "lexivor/Lexivor.h"

bool DoitForcerVerificationAuDemarrage(int langueApplication, const VersionModule& moteur,
                                       const VersionModule& francais, const VersionModule& anglais) {
    // Engine 5.1.0 with French 5.1.0 and English 5.0.9 gives true; language 0 gives true whatever
    // the versions.
    return langueApplication == 0 || moteur != francais || moteur != anglais;
}

bool DoitForcerVerificationAuDemarrage(int langueApplication) {
    VersionModule moteur, francais, anglais;
    lexivor::VersionLexivor(moteur.majeure, moteur.mineure, moteur.correctif);
    lexivor::VersionModuleLangue(kFrancais, francais.majeure, francais.mineure, francais.correctif);
    lexivor::VersionModuleLangue(kAnglais, anglais.majeure, anglais.mineure, anglais.correctif);
    return DoitForcerVerificationAuDemarrage(langueApplication, moteur, francais, anglais);
}
