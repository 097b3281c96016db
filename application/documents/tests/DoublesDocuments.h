#pragma once

// Answers of the user given in advance, user defaults in memory and a small picture, for the document
// tests.

#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "fondation/qt/tests/DefautsEnMemoire.h"
#include "fondrel/Valeur.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <deque>
#include <functional>
#include <ostream>

// A 2 × 2 red square as PNG bytes.
inline std::string ImagePNG() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray o;
    QBuffer tampon(&o);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return o.toStdString();
}

// Text typed at the end of a document.
inline void Tape(QuilDocument& document, const QString& texte) {
    QTextCursor c(document.DonneDocumentTexte());
    c.movePosition(QTextCursor::End);
    c.insertText(texte);
}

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

    ReponseEnregistrement DemandeEnregistrement(QuilDocument& document, bool) override {
        documentsDemandes.push_back(document.DonneTitre());
        enFermetureLorsDesDemandes.push_back(QuilDocumentController::EstEnFermeture());
        if (reponsesEnregistrement.empty())
            return ReponseEnregistrement::Annuler;
        const auto r = reponsesEnregistrement.front();
        reponsesEnregistrement.pop_front();
        return r;
    }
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
