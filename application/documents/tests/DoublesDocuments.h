#pragma once

// Answers of the user given in advance, and user defaults in memory, for the document tests.

#include "application/IDefautsUtilisateur.h"
#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "fondrel/Valeur.h"

#include <deque>
#include <functional>
#include <map>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}

class QuestionsScriptees : public IQuestionsDocuments {
public:
    std::deque<ReponseEnregistrement> reponsesEnregistrement;
    std::vector<QString> documentsDemandes;
    std::vector<bool> enFermetureLorsDesDemandes;
    bool reponseUTF8 = false;
    int nbDemandesUTF8 = 0;
    bool reponseConversion = false;
    int nbDemandesConversion = 0;
    QString cheminEnregistrement;
    std::vector<QString> erreurs;

    ReponseEnregistrement DemandeEnregistrement(QuilDocument& document, bool) override;
    bool DemandeEnregistrementEnUTF8(QuilDocument&, EncodageTexte) override {
        ++nbDemandesUTF8;
        return reponseUTF8;
    }
    bool DemandeConversion(QuilDocument&, const QuestionConversion&) override {
        ++nbDemandesConversion;
        return reponseConversion;
    }
    QString DemandeCheminEnregistrement(QuilDocument&, const std::vector<TypeDocument>&,
                                        TypeDocument&) override {
        return cheminEnregistrement;
    }
    QStringList DemandeCheminsOuverture() override { return {}; }
    void SignaleErreur(QuilDocument*, const QString& titre, const QString& explication) override {
        erreurs.push_back(titre + "\n" + explication);
    }
};

class DefautsEnMemoire : public IDefautsUtilisateur {
public:
    std::map<std::u16string, sdd::Valeur> valeurs;
    sdd::Valeur DonneObjet(const UniChaine& cle) const override {
        auto it = valeurs.find(cle.u16());
        return it == valeurs.end() ? sdd::Valeur() : it->second;
    }
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override { valeurs[cle.u16()] = valeur; }
};
