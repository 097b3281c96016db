#pragma once

// DDOMDocument: a page's document as the code that completes a loaded page sees it. The web view keeps
// its DOM to itself, so the document is read from the page's HTML (the searches and attribute reads
// answer from it) and the edits are recorded in order; the page view replays them as one script
// (DonneScript). Handed to outside code through its C entry points (DDOMDocumentC.h).

#include "vitrane/noyau/DDOMDocumentC.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DDOMDocument {
public:
    // `html`: the page's text, UTF-8.
    explicit DDOMDocument(const std::string& html);
    ~DDOMDocument();
    DDOMDocument(const DDOMDocument&) = delete;
    DDOMDocument& operator=(const DDOMDocument&) = delete;

    int ChercheParId(const std::string& id);
    int ChercheParSelecteur(const std::string& selecteur);
    // Absent: false.
    bool DonneAttribut(int element, const std::string& nom, std::string& valeur) const;
    void MetsAttribut(int element, const std::string& nom, const std::string& valeur);
    // False (nothing recorded) for an unknown position or element.
    bool InsereHTML(int element, const std::string& position, const std::string& html);

    // The recorded edits as one script for the page; empty when there are none.
    std::string DonneScript() const;
    std::size_t DonneNbModifications() const { return mesModifications.size(); }

    // The C face, valid as long as this object.
    DDOMDocumentC* DonneDocumentC() { return &monDocumentC; }
    static DDOMDocument* DepuisDocumentC(DDOMDocumentC* document);

private:
    struct Element {
        const void* noeud;      // the parsed node
        std::string expression; // how the page's script finds it
        std::map<std::string, std::string> attributsModifies;
    };
    struct Modification {
        int element;
        std::string code; // a statement over the element `e`
    };
    int Retiens(const void* noeud, std::string expression);

    struct Arbre;
    std::unique_ptr<Arbre> monArbre;
    std::vector<Element> mesElements;
    std::vector<Modification> mesModifications;
    DDOMDocumentC monDocumentC;
};
