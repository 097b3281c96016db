/*
 * Draws menu entries from attributed text and runs them from the mouse or the keyboard. The entry
 * holds the title, and each menu that shows it gets a widget that copies the title into a text
 * document and reads the shortcut and enabled state when needed. A change of title or colour goes
 * through MetsTitre, which refreshes those widgets. Clicks and keys share one order: menus close,
 * then the action triggers if it still exists. A separate event filter gives a menu the shortcuts
 * of its own entries.
 */
#include "fondation/qt/ElementMenuRiche.h"

#include "fondation/qt/AttrStringPourHTMLRapide.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAbstractTextDocumentLayout>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTextDocument>

#include <cmath>

namespace {

// Left and right room of a line, as the menu's own entries leave for checks and submenu arrows.
constexpr int kMargeGauche = 24;
constexpr int kMargeDroite = 16;
constexpr int kMargeVerticale = 3;

// One entry's line in one menu. It keeps no active flag: the menu's active action is asked at each
// paint.
class VueElementMenuRiche : public QWidget {
public:
    VueElementMenuRiche(ElementMenuRiche& element, QWidget* parent) : QWidget(parent), monElement(element) {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
        monDocument.setDocumentMargin(0);
        Rafraichis();
        // The active state is only read while painting, so without this repaint a line would keep
        // its highlight after the menu moved to another entry.
        if (auto* menu = qobject_cast<QMenu*>(parent))
            connect(menu, &QMenu::hovered, this, [this](QAction*) { update(); });
    }

    // Copies the entry's title into the document, so it must run again after each title change.
    // The new title may have another size, hence the geometry update as well as the repaint.
    void Rafraichis() {
        monDocument.setDefaultFont(font());
        RemplisQTextDocument(monDocument, monElement.DonneTitre());
        updateGeometry();
        update();
    }

    QSize sizeHint() const override {
        const QSizeF taille = monDocument.size();
        const QString touches = Touches();
        // The keys bring a second right margin with them, which keeps them apart from the title. A
        // title 100.2 wide with keys 40 wide gives 101 + 24 + 16 + 56 = 197.
        const int largeurTouches = touches.isEmpty() ? 0 : fontMetrics().horizontalAdvance(touches) + kMargeDroite;
        return {static_cast<int>(std::ceil(taille.width())) + kMargeGauche + kMargeDroite + largeurTouches,
                static_cast<int>(std::ceil(taille.height())) + 2 * kMargeVerticale};
    }

protected:
    QMenu* Menu() const { return qobject_cast<QMenu*>(parentWidget()); }
    bool EstActif() const {
        QMenu* menu = Menu();
        return menu && menu->activeAction() == &monElement;
    }

    void enterEvent(QEnterEvent* evenement) override {
        QWidget::enterEvent(evenement);
        // Making the entry active has the menu emit hovered, which repaints this line through the
        // constructor's connection.
        if (QMenu* menu = Menu(); menu && monElement.isEnabled())
            menu->setActiveAction(&monElement);
    }

    void mouseReleaseEvent(QMouseEvent* evenement) override {
        if (evenement->button() != Qt::LeftButton || !monElement.isEnabled())
            return;
        Declenche();
    }

    void keyPressEvent(QKeyEvent* evenement) override {
        if (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) {
            Declenche();
            return;
        }
        QWidget::keyPressEvent(evenement);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter peintre(this);
        const bool actif = EstActif() && monElement.isEnabled();
        if (actif)
            peintre.fillRect(rect(), palette().color(QPalette::Highlight));
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette = palette();
        // A disabled entry is greyed even when it is the menu's active one. This colour is the
        // default for the document's text; runs with their own colour keep it.
        contexte.palette.setColor(QPalette::Text, palette().color(!monElement.isEnabled() ? QPalette::PlaceholderText
                                                                  : actif                 ? QPalette::HighlightedText
                                                                                          : QPalette::Text));
        // The key, at the right as the menu's own entries show theirs.
        if (const QString touches = Touches(); !touches.isEmpty()) {
            peintre.setPen(contexte.palette.color(QPalette::Text));
            // Drawn before the painter is translated, because rect() is in the widget's own
            // coordinates.
            peintre.drawText(rect().adjusted(0, 0, -kMargeDroite, 0), Qt::AlignRight | Qt::AlignVCenter, touches);
        }
        peintre.translate(kMargeGauche, kMargeVerticale);
        monDocument.documentLayout()->draw(&peintre, contexte);
    }

private:
    QString Touches() const { return monElement.shortcut().toString(QKeySequence::NativeText); }

    void Declenche() {
        // The menus close first, as after an ordinary entry; the entry may open another one.
        QPointer<ElementMenuRiche> element(&monElement);
        // Climbs the whole chain of parent widgets, so that the menus above a submenu close too
        // when they are among its ancestors.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* menu = qobject_cast<QMenu*>(w))
                menu->close();
        if (element)
            element->trigger();
    }

    // Held by reference: the entry must outlive this view.
    ElementMenuRiche& monElement;
    QTextDocument monDocument;
};

// The keys of a menu's entries, for the menu while it is up.
class FiltreTouchesMenu : public QObject {
public:
    // Being a child of the menu, the filter is destroyed with it, which keeps the reference below
    // valid.
    explicit FiltreTouchesMenu(QMenu& menu) : QObject(&menu), monMenu(menu) {}

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (objet != &monMenu || evenement->type() != QEvent::KeyPress)
            return QObject::eventFilter(objet, evenement);
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        // Key and modifiers together make a sequence of one chord, compared whole: Ctrl+Shift+L
        // does not match an entry whose shortcut is Ctrl+L.
        const QKeySequence touches(touche->keyCombination());
        // Only the menu's direct entries are searched, not those of its submenus, and the first
        // match wins when two share a shortcut.
        for (QAction* element : monMenu.actions()) {
            if (element->isSeparator() || !element->isEnabled() || !element->shortcuts().contains(touches))
                continue;
            // As after a click: the menu closes first, and the entry may open another one.
            QPointer<QAction> choisi(element);
            monMenu.close();
            if (choisi)
                choisi->trigger();
            // The key is consumed here, so the menu does not handle it as well.
            return true;
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    QMenu& monMenu;
};

} // namespace

ElementMenuRiche::ElementMenuRiche(const TexteAttribue& titre, QObject* parent) : QWidgetAction(parent) {
    MetsTitre(titre);
}

void ElementMenuRiche::MetsTitre(const TexteAttribue& titre) {
    // Stored before the loop, since the views read the title back from the entry. The cast holds
    // because createWidget makes no other class of widget.
    monTitre = titre;
    setText(VersQString(titre.DonneTexte()));
    for (QWidget* vue : createdWidgets())
        static_cast<VueElementMenuRiche*>(vue)->Rafraichis();
}

void ElementMenuRiche::MetsCouleurTitre(const CouleurRVBA& couleur) {
    // Recolours a copy and passes it through MetsTitre, so that the views already shown are
    // refreshed too.
    TexteAttribue titre = monTitre;
    titre.ChangeCouleur(couleur);
    MetsTitre(titre);
}

QWidget* ElementMenuRiche::createWidget(QWidget* parent) {
    return new VueElementMenuRiche(*this, parent);
}

ElementMenuRiche* CreeElementMenuBalise(const UniChaine& balises, QObject* parent) {
    return new ElementMenuRiche(AttrStringPourHTMLMenuItemRapide(balises, 0, StyleParagraphe::kTronqueFin), parent);
}

ElementMenuRiche* CreeElementAutreLangue(const UniChaine& titre, QObject* parent) {
    // In the menu's own font, the desktop's counterpart of the menus' 13 points.
    AttributsTexte attributs;
    attributs.couleur = kCouleurElementAutreLangue;
    auto* element = new ElementMenuRiche(TexteAttribue(titre, attributs), parent);
    element->setObjectName(QStringLiteral("afficherFavorisAutreLangue"));
    element->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    return element;
}

// A null `survole` matches no entry and so gives the blue.
void RecoloreElementAutreLangue(ElementMenuRiche& element, const QAction* survole) {
    element.MetsCouleurTitre(survole == &element ? CouleurRVBA::Blanc() : kCouleurElementAutreLangue);
}

void ActiveTouchesElementsMenu(QMenu& menu) {
    menu.installEventFilter(new FiltreTouchesMenu(menu));
}

// Lets the rich text parser do the reading: "<b>chat</b> &amp; chien" gives "chat & chien".
UniChaine TexteSansBalises(const UniChaine& balises) {
    QTextDocument document;
    document.setHtml(VersQString(balises));
    return DepuisQString(document.toPlainText());
}
