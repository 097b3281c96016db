// The corrector window's contextual menus: one way of filling every menu that offers commands on
// detections (text, list rows, double click, list, the toolbar's pull-downs, the margin), the one
// shared "Correcteur" menu, and the details panel's small menu.

#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/controle/CommandesCorrecteur.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/MenusCorrecteur.h"
#include "correcteur/fenetre/qt/ArborescenceDesPrismes.h"
#include "correcteur/fenetre/qt/PanneauDetailsView.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "vitrane/ImagesNommees.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace {

// The window the details panel's menu was last shown for.
QPointer<FenCorrecteurCocoa>& FenetreMenuPanneau() {
    // A guarded pointer becomes null by itself when its window is destroyed, so the handlers of
    // the shared details menu find either a live window or none. intercepteMenuContextuel sets it
    // just before showing the menu.
    static QPointer<FenCorrecteurCocoa> fenetre;
    return fenetre;
}

} // namespace

// ---- Items

void FenCorrecteurCocoa::MetsActionElement(QAction* element, const char* action) {
    // The action name travels with the item as a dynamic property. A null name is stored as an
    // empty byte array, which is also what DonneActionElement gives for a null item, so a reader
    // has one empty case to test.
    if (element)
        element->setProperty(kProprieteAction, QByteArray(action ? action : ""));
}

QByteArray FenCorrecteurCocoa::DonneActionElement(const QAction* element) {
    return element ? element->property(kProprieteAction).toByteArray() : QByteArray();
}

QAction* FenCorrecteurCocoa::insereElement(const QString& titre, QMenu* menu, const char* action,
                                           int separateur) {
    if (!menu)
        return nullptr;
    // separateur is a number of items, not a flag: the line is added only while the menu holds
    // exactly that many. With 4 items and separateur 4, the group's first item adds a separator
    // and itself, making 6; its second item finds 6, not 4, and adds no line. A group without
    // items leaves no stray separator, and 0 asks for none.
    if (separateur > 0 && menu->actions().size() == separateur)
        menu->addSeparator();
    QAction* element = menu->addAction(titre);
    MetsActionElement(element, action);
    // The data is a quint64 from the start, and the overloads taking a tag overwrite it with the
    // same type, so a reader converts it one way whichever overload made the item.
    element->setData(QVariant::fromValue<quint64>(0));
    // The program-wide menu can outlive this window, hence the guarded pointer. The item is its
    // own connection context, so the connection ends with it and the raw capture of element cannot
    // be used after its deletion.
    QPointer<FenCorrecteurCocoa> fenetre(this);
    connect(element, &QAction::triggered, element, [fenetre, element] {
        if (fenetre)
            fenetre->executeElementMenu(element);
    });
    return element;
}

QAction* FenCorrecteurCocoa::insereElement(const QString& titre, QMenu* menu, const char* action, quint32 tag,
                                           int separateur) {
    QAction* element = insereElement(titre, menu, action, separateur);
    if (element)
        element->setData(QVariant::fromValue<quint64>(tag));
    return element;
}

QAction* FenCorrecteurCocoa::insereElement(const QString& titre, QMenu* menu, std::uint64_t tag,
                                           int separateur, int type) {
    // The two button menus send their commands under another action name than the contextual ones.
    // The tag, which says which command it is, is stored alike in both cases.
    const bool bouton =
        type == menus_correcteur::kMenuBoutonCorriger || type == menus_correcteur::kMenuBoutonIgnorer;
    QAction* element =
        insereElement(titre, menu, bouton ? kActionMenuBouton : kActionMenuContextuel, separateur);
    if (element)
        element->setData(QVariant::fromValue<quint64>(tag));
    return element;
}

// ---- Filling

void FenCorrecteurCocoa::remplisMenuContextuel(QMenu* menu, int type) {
    if (menu)
        remplisMenuContextuel(menu, donneContexteMenu(type));
}

menus_correcteur::Contexte FenCorrecteurCocoa::donneContexteMenu(int type) const {
    menus_correcteur::Contexte contexte;
    contexte.type = type;
    contexte.casIdentiquesEnsemble =
        ReglagesLinguistiques::DonneValeurActive(clesLing::kCasIdentiquesEnsemble, 1) != 0;
    contexte.masquerIgnorees = Appli::DonneReglageBooleenAppli(ReglagesQuillane::kCleMasquerDetectionsIgnorees);
    // Without a controller the commands, groups and articles keep their default values, and the
    // context still carries the type and the settings read above.
    if (monControleur) {
        std::uint64_t actives = 0;
        // The mask returned decides what is shown. The second one, actives, is not used here:
        // enabling is left to valideMenu once the items exist.
        contexte.montrees = monControleur->DonneCommandesMenu(type, actives);
        contexte.inhiberDialogues = ReglagesLinguistiques::DonneValeurActive(
                                        monControleur->EstEnModeStyle() ? clesLing::kInhiberDialoguesStyle
                                                                        : clesLing::kInhiberDialogues,
                                        0) != 0;
        // Groups, and articles below, are asked for only when their bit is in the mask, so the
        // controller does not build lists that the menu would not show.
        if (contexte.montrees & CmdGroupesDetections) {
            std::vector<CtrlCorrecteurImpl::EntreeMenuGroupe> groupes;
            monControleur->RemplisMenuContextuelDetection(groupes);
            for (const auto& g : groupes)
                contexte.groupes.push_back({g.prisme, g.titre});
        }
        if (contexte.montrees & CmdArticlesGuides) {
            std::vector<CtrlCorrecteurImpl::EntreeMenuArticle> articles;
            monControleur->RemplisMenuArticles(articles, true);
            for (const auto& a : articles)
                contexte.articles.push_back({a.titre, a.article});
        }
    }
    if (type == menus_correcteur::kMenuRangee && monDetectionsView) {
        // The context is written only when the selection is on a multiple detection; for another
        // row it keeps its default value instead of receiving a meaningless "closed".
        bool ouvert = false;
        if (monDetectionsView->selectionSurDetectionMultiple(ouvert))
            contexte.rangeeMultipleOuverte = ouvert;
    }
    return contexte;
}

void FenCorrecteurCocoa::remplisMenuContextuel(QMenu* menu, const menus_correcteur::Contexte& contexte) {
    if (!menu)
        return;
    using menus_correcteur::eAction;
    const menus_correcteur::GroupesMenu groupes = menus_correcteur::ComposeMenuContextuel(contexte);
    for (std::size_t g = 0; g < groupes.size(); ++g) {
        // The first group never follows a separator; the others do when items precede them.
        const int separateur = g == 0 ? 0 : static_cast<int>(menu->actions().size());
        for (const menus_correcteur::Element& e : groupes[g]) {
            const QString titre = VersQString(e.titre);
            QAction* element = nullptr;
            switch (e.action) {
            case eAction::kCommande:
                element = insereElement(titre, menu, e.tag, separateur, contexte.type);
                break;
            case eAction::kAfficherCasIdentiques:
                element = insereElement(titre, menu, kActionAfficherCas, separateur);
                break;
            case eAction::kMasquerCasIdentiques:
                element = insereElement(titre, menu, kActionMasquerCas, separateur);
                break;
            case eAction::kRechercherCas:
                element = insereElement(titre, menu, kActionRechercherCas, separateur);
                break;
            case eAction::kGramDiag:
                element =
                    insereElement(titre, menu, kActionGramDiag, static_cast<quint32>(e.tag), separateur);
                break;
            case eAction::kDictionnaire:
                element = insereElement(titre, menu, kActionDictionnaire, separateur);
                break;
            case eAction::kGuides:
                element = insereElement(titre, menu, kActionGuides, separateur);
                break;
            }
            if (!element)
                continue;
            // The prism goes into the item as a bare address, without ownership, and must be read
            // back as a quintptr. Items without a prism do not have the property at all.
            if (e.prisme)
                element->setProperty(kProprietePrisme,
                                     QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(e.prisme)));
            if (e.image) {
                const QPixmap image = DonneImageNommee(QString::fromLatin1(e.image));
                if (!image.isNull())
                    element->setIcon(QIcon(image));
            }
            // Only an item that starts ticked is made checkable; the others stay plain commands.
            if (e.coche) {
                element->setCheckable(true);
                element->setChecked(true);
            }
        }
    }
    // The items usable now: the menu shows some that the selection does not allow.
    valideMenu(menu);
    // 6. The text view's own editing commands, for the text and the list rows.
    if ((contexte.type == menus_correcteur::kMenuTexte || contexte.type == menus_correcteur::kMenuRangee) &&
        monTextView) {
        // The standard menu belongs to the caller and serves here as a model: icon, title and
        // enabled state are copied from it, then it is destroyed on return. The copies therefore
        // call the text view directly and keep no link to the model's actions.
        std::unique_ptr<QMenu> standard(monTextView->createStandardContextMenu());
        if (!standard)
            return;
        // Cut and paste are kept for the text alone. A list row gets copy only, and the loop skips
        // the two others before looking for them.
        const struct {
            const char* nom;
            bool texteSeulement;
            void (QTextEdit::*commande)();
        } copies[] = {{"edit-cut", true, &QTextEdit::cut},
                      {"edit-copy", false, &QTextEdit::copy},
                      {"edit-paste", true, &QTextEdit::paste}};
        bool separe = false;
        for (const auto& c : copies) {
            if (c.texteSeulement && contexte.type != menus_correcteur::kMenuTexte)
                continue;
            // The lookup goes by the object names Qt gives its standard actions, not by their
            // translated titles. A command that the view does not offer at this moment is not
            // found and is skipped.
            const QAction* modele = standard->findChild<QAction*>(QLatin1String(c.nom));
            if (!modele)
                continue;
            // exchange gives the old value and sets the flag, so the separator comes before the
            // first command really copied, and none is added when nothing is found.
            if (!std::exchange(separe, true))
                menu->addSeparator();
            // No key equivalents in a contextual menu: the title without the key shown after it.
            QAction* copie = menu->addAction(modele->icon(), modele->text().section(QLatin1Char('\t'), 0, 0));
            copie->setObjectName(QLatin1String(c.nom));
            copie->setEnabled(modele->isEnabled());
            QPointer<QuilCorrTextView> vue(monTextView);
            connect(copie, &QAction::triggered, copie, [vue, commande = c.commande] {
                if (vue)
                    (vue.data()->*commande)();
            });
        }
    }
}

QMenu* FenCorrecteurCocoa::donneMenuContextuel(int type) {
    // One for the program, made on first use and kept.
    static QMenu* menu = [] {
        auto* m = new QMenu;
        m->setObjectName(QStringLiteral("menuContextuelCorrecteur"));
        m->setTitle(VersQString(_Tr("Correcteur")));
        return m;
    }();
    // The same menu object serves each type and each window, so its former items go first. What an
    // earlier call returned is thereby replaced: do not keep the menu's items from one call to the
    // next.
    menu->clear();
    remplisMenuContextuel(menu, type);
    return menu;
}

// ---- The details panel

QMenu* FenCorrecteurCocoa::menuPanneauDetails() {
    // The items are made once and shared by the windows, so their handlers look up the window when
    // triggered instead of capturing the one that happened to open the menu first. The last item
    // has no title until valideMenu runs, at each opening.
    static QMenu* menu = [] {
        auto* m = new QMenu;
        m->setObjectName(QStringLiteral("menuPanneauDetails"));
        const struct {
            const char* titre;
            const char* action;
        } elements[] = {{"Retour", kActionCacherPanneau},
                        {"Panneau précédent", kActionPanneauPrecedent},
                        {"Panneau suivant", kActionPanneauSuivant},
                        {nullptr, kActionToggleFavori}};
        for (const auto& e : elements) {
            QAction* element = m->addAction(e.titre ? VersQString(_Tr(e.titre)) : QString());
            MetsActionElement(element, e.action);
            QObject::connect(element, &QAction::triggered, element, [element] {
                if (FenCorrecteurCocoa* fenetre = FenetreMenuPanneau())
                    fenetre->executeElementMenu(element);
            });
        }
        // The favourite's title is its validation's.
        QObject::connect(m, &QMenu::aboutToShow, m, [m] {
            if (FenCorrecteurCocoa* fenetre = FenetreMenuPanneau())
                fenetre->valideMenu(m);
        });
        return m;
    }();
    return menu;
}

bool FenCorrecteurCocoa::intercepteMenuContextuel(const QPoint& positionGlobale) {
    PanneauDetailsView* panneau = panneauDetailsView();
    // False means that nothing was shown and the caller may treat the click otherwise. The point
    // is global and is converted to the panel's coordinates before the test.
    if (!monPanneauDetailsAffichay || !panneau || !panneau->isVisible())
        return false;
    if (!panneau->rect().contains(panneau->mapFromGlobal(positionGlobale)))
        return false;
    // The window must be recorded before popup: aboutToShow is emitted inside it and reads this
    // pointer to validate the items. popup then returns without waiting for a choice, so the
    // record has to remain after this method ends.
    FenetreMenuPanneau() = this;
    menuPanneauDetails()->popup(positionGlobale);
    return true;
}
