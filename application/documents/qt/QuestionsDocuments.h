#pragma once

// The questions the documents ask the user, behind an interface so that tests answer them.

#include "application/documents/FichierDocument.h"

#include <QString>

class QuilDocument;

class IQuestionsDocuments {
public:
    enum class ReponseEnregistrement { Enregistrer, NePasEnregistrer, Annuler };

    virtual ~IQuestionsDocuments() = default;
    // A document with unsaved changes is about to close.
    virtual ReponseEnregistrement DemandeEnregistrement(QuilDocument& document, bool annulable) = 0;
    // The text cannot be written in its encoding: true saves it in UTF-8 (and records it), false
    // cancels the save.
    virtual bool DemandeEnregistrementEnUTF8(QuilDocument& document, EncodageTexte encodage) = 0;
    // The document cannot be edited in its format: true makes a duplicate ("Dupliquer").
    virtual bool DemandeConversion(QuilDocument& document, const QuestionConversion& question) = 0;
    // The place and format to save to among `types`; an empty path cancels.
    virtual QString DemandeCheminEnregistrement(QuilDocument& document,
                                                const std::vector<TypeDocument>& types,
                                                TypeDocument& type) = 0;
    // Files to open; empty cancels.
    virtual QStringList DemandeCheminsOuverture() = 0;
    virtual void SignaleErreur(QuilDocument* document, const QString& titre, const QString& explication) = 0;
};

// The questions as dialogs.
class QuestionsDocumentsQt : public IQuestionsDocuments {
public:
    ReponseEnregistrement DemandeEnregistrement(QuilDocument& document, bool annulable) override;
    bool DemandeEnregistrementEnUTF8(QuilDocument& document, EncodageTexte encodage) override;
    bool DemandeConversion(QuilDocument& document, const QuestionConversion& question) override;
    QString DemandeCheminEnregistrement(QuilDocument& document, const std::vector<TypeDocument>& types,
                                        TypeDocument& type) override;
    QStringList DemandeCheminsOuverture() override;
    void SignaleErreur(QuilDocument* document, const QString& titre, const QString& explication) override;
};
