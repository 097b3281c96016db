/*
 * Gathers what the engine says of its modules and turns it into descriptions and display texts.
 * LisEtatModulesLexivor takes a snapshot of versions, load errors and the illustrations folder;
 * CtrlModulesQuillane derives three descriptions from that snapshot alone; the text functions then
 * format them. State is not stored but worked out by DonneEtat from three flags, so the flags must
 * be set before it is asked. Names and summaries still contain markup and have to go through an
 * interpreter before display.
 */
#include "application/fenetres/DescriptionsModules.h"

#include "application/IdentiteProduit.h"
#include "application/fenetres/AdressesWeb.h"
#include "fondrel/Fichier.h"
#include "fondrel/Traduction.h"
#include "lexivor/Lexivor.h"

namespace {

// The table maps an error code to the languages it struck; a code without an entry gives a null
// list, which counts as not listed.
bool EstListee(const TableErreursChargement& erreurs, lexivor::ErreurChargement code, eLangue langue) {
    const sdd::ListeC<eLangue>* langues = erreurs.Trouve(code);
    return langues && langues->Possede(langue);
}

} // namespace

EtatModulesLexivor LisEtatModulesLexivor(const TableErreursChargement& erreurs) {
    EtatModulesLexivor etat;
    lexivor::VersionLexivor(etat.versionLexivor[0], etat.versionLexivor[1], etat.versionLexivor[2]);
    lexivor::VersionModuleLangue(kFrancais, etat.versionFrancais[0], etat.versionFrancais[1],
                                 etat.versionFrancais[2]);
    lexivor::VersionModuleLangue(kAnglais, etat.versionAnglais[0], etat.versionAnglais[1],
                                 etat.versionAnglais[2]);
    etat.erreurs = erreurs;
    for (const UniChemin& dossier : lexivor::DonneDossiersDonnees()) {
        // A copy, because adding the component changes the path in place. The search stops at the
        // first data folder that has the subfolder.
        UniChemin illustrations = dossier;
        illustrations.AjouteComposantChemin("illustrations");
        if (RoutinesFichier::DossierExiste(illustrations)) {
            etat.illustrationsInstallees = true;
            break;
        }
    }
    return etat;
}

eEtatModule DescriptionModuleQuillane::DonneEtat() const {
    // The order of the tests decides between overlapping flags: the other two mean nothing for an
    // absent module, and one that is both incompatible and damaged is reported as incompatible.
    if (!installay)
        return kModuleNonInstalle;
    if (!compatible)
        return kModuleIncompatible;
    return endommagay ? kModuleEndommage : kModuleInstalle;
}

CtrlModulesQuillane::CtrlModulesQuillane(const EtatModulesLexivor& etat)
    : maVersionLexivor(etat.versionLexivor) {
    auto francais = std::make_unique<DescriptionModuleQuillane>();
    francais->type = DescriptionModuleQuillane::kFrancais;
    francais->nom = _Tr("Français", kContexteFenetreModules);
    francais->description =
        _Tr("Un correcteur linguistique, typographique et stylistique pour corriger vos textes français en "
            "harmonie avec votre module anglais, de multiples dictionnaires riches et puissants pour trouver "
            "le mot juste, et des guides expliquant les règles du français.",
            kContexteFenetreModules);
    francais->adresseEnSavoirPlus = DonneAdressePageModuleFrancais();
    francais->image = UniChaine("ModuleFrancais.png");

    auto anglais = std::make_unique<DescriptionModuleQuillane>();
    anglais->type = DescriptionModuleQuillane::kAnglais;
    anglais->nom = _Tr("Anglais", kContexteFenetreModules);
    anglais->description = _Tr(
        "Un correcteur linguistique, typographique et stylistique pour corriger vos textes anglais en "
        "harmonie avec votre module français, de multiples dictionnaires riches et puissants pour trouver "
        "le mot juste, et des guides expliquant les règles de l’anglais.",
        kContexteFenetreModules);
    anglais->adresseEnSavoirPlus = DonneAdressePageModuleAnglais();
    anglais->image = UniChaine("ModuleAnglais.png");

    auto illustrations = std::make_unique<DescriptionModuleQuillane>();
    illustrations->type = DescriptionModuleQuillane::kIllustrations;
    // The name carries markup, so it can't be shown as plain text.
    illustrations->nom = _Tr("Dictionnaire illustré<sup>MC</sup>", kContexteFenetreModules);
    illustrations->description =
        _Tr("Des milliers d’illustrations en grand format, insérées dans le dictionnaire de définitions "
            "(en français seulement).",
            kContexteFenetreModules);
    illustrations->adresseEnSavoirPlus = DonneAdressePageIllustrations();
    illustrations->image = UniChaine("ModuleIllustrations.png");

    mesModules.push_back(std::move(francais));
    mesModules.push_back(std::move(anglais));
    mesModules.push_back(std::move(illustrations));

    // Second pass, over the descriptions made above: the download address depends on the type
    // alone, the rest on the snapshot.
    for (auto& module : mesModules) {
        module->adresseTelechargement = DonneAdresseTelechargementModule(module->type);
        if (module->type == DescriptionModuleQuillane::kIllustrations) {
            module->installay = etat.illustrationsInstallees;
            // The illustrations have a fixed version and no load errors of their own. With these
            // values DonneEtat can only answer installed or not installed, and the version reads
            // 1.0.0 in both cases.
            module->version = {1, 0, 0};
            module->compatible = true;
            module->endommagay = false;
            continue;
        }
        const eLangue langue = module->type == DescriptionModuleQuillane::kFrancais ? kFrancais : kAnglais;
        const std::array<int, 3>& version = langue == kFrancais ? etat.versionFrancais : etat.versionAnglais;
        // A missing-module error overrides everything else: the module counts as not installed
        // even if a version was read or another error lists it.
        const bool manquant = EstListee(etat.erreurs, lexivor::kErreurModuleManquant, langue);
        module->endommagay = EstListee(etat.erreurs, lexivor::kErreurModuleEndommage, langue);
        const bool incompatible = EstListee(etat.erreurs, lexivor::kErreurModuleIncompatible, langue);
        // A damaged or incompatible module is there; otherwise its descriptor tells.
        module->installay =
            !manquant && (module->endommagay || incompatible || version != std::array<int, 3>{0, 0, 0});
        // An absent language module keeps 0.0.0, which is what its text then shows.
        if (module->installay)
            module->version = version;
        // The third number is ignored: with an engine at 9.0.2, a module at 9.0.1 is compatible
        // and one at 9.1.0 is not. An incompatibility reported by the engine is enough by itself,
        // even when the numbers agree.
        module->compatible = !incompatible && module->version[0] == maVersionLexivor[0] &&
                             module->version[1] == maVersionLexivor[1];
    }
}

bool CtrlModulesQuillane::NecessiteMiseAJour() const {
    for (const auto& module : mesModules) {
        // The illustrations are skipped because their fixed 1.0.0 does not follow the engine's
        // numbering and would otherwise ask for an update with an engine at 9.0.
        if (module->type == DescriptionModuleQuillane::kIllustrations || !module->installay)
            continue;
        // Compares the numbers only; an incompatibility known just from the load errors does not
        // count here.
        if (module->version[0] != maVersionLexivor[0] || module->version[1] != maVersionLexivor[1])
            return true;
    }
    return false;
}

UniChaine DonneTexteVersionModule(const DescriptionModuleQuillane& module) {
    return UniChaine::Format("%d.%d.%d", module.version[0], module.version[1], module.version[2]);
}

UniChaine DonneTexteEtatModule(const DescriptionModuleQuillane& module) {
    UniChaine etat;
    switch (module.DonneEtat()) {
    case kModuleNonInstalle:
        etat = _Tr("non installé", kContexteFenetreModules);
        break;
    case kModuleInstalle:
        etat = _Tr("installé", kContexteFenetreModules);
        break;
    case kModuleEndommage:
        etat = _Tr("endommagé", kContexteFenetreModules);
        break;
    case kModuleIncompatible:
        etat = _Tr("incompatible", kContexteFenetreModules);
        break;
    }
    // The name goes in with its markup. A sound French module at 9.0.2 gives "Français 9.0.2
    // (installé)" in a French interface.
    return sdd::Remplis(UniChaine("{1} {2} ({3})"), {module.nom, DonneTexteVersionModule(module), etat});
}

UniChaine DonneResumeModules(const CtrlModulesQuillane& ctrl) {
    std::vector<UniChaine> lignes;
    // The newline inside this first line, added to the one Joindre puts between lines, makes the
    // empty line under the title.
    lignes.push_back(
        sdd::Remplis(UniChaine("{1} {2}\n"), {_Tr("Quillane bilingue"), DonneVersionCourteProduit()}));
    for (const auto& module : ctrl.DonneModules()) {
        UniChaine texte = DonneTexteEtatModule(*module);
        switch (module->DonneEtat()) {
        case kModuleNonInstalle:
            // The colour tag encloses the name's own tags, so they nest: "<gris>Dictionnaire
            // illustré<sup>MC</sup> 1.0.0 (non installé)</gris>".
            texte = sdd::Remplis(UniChaine("<gris>{1}</gris>"), {texte});
            break;
        case kModuleIncompatible:
        case kModuleEndommage:
            texte = sdd::Remplis(UniChaine("<r>{1}</r>"), {texte});
            break;
        case kModuleInstalle:
            break;
        }
        // The bullet stays outside the colour tags and so keeps the label's normal colour.
        lignes.push_back(UniChaine("• ") + texte);
    }
    return UniChaine::Joindre(lignes, u'\n');
}

UniChaine DonneNomFichierGenerique() {
    return UniChaine("Generique") + NomLangue::CodeISOMaj(kLangueIndefinie);
}

UniChaine DonneCoordonneesEditeur() {
    // The empty string makes a blank line between the address and the contact details. The host
    // name must appear exactly as in kHoteSiteEditeur, since the about window searches for it to
    // place its link.
    const std::vector<UniChaine> lignes = {
        UniChaine("Tolvane"),
        UniChaine("12, rue des Lettres"),
        UniChaine("35000 Rennes"),
        _Tr("France"),
        UniChaine(),
        _Tr("Internet :") + UniChaine(" ") + UniChaine(kHoteSiteEditeur),
        _Tr("Tél. :") + UniChaine(" +33 2 99 00 00 00"),
        _Tr("Fax :") + UniChaine(" +33 2 99 00 00 01"),
    };
    return UniChaine::Joindre(lignes, u'\n');
}
