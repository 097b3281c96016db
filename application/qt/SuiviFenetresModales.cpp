#include "application/qt/SuiviFenetresModales.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

SuiviFenetresModales::SuiviFenetresModales(std::function<void()> change, QObject* parent)
    : QObject(parent), monChange(std::move(change)) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

SuiviFenetresModales::~SuiviFenetresModales() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool SuiviFenetresModales::UneFenetreModaleEstOuverte() {
    return QGuiApplication::modalWindow() != nullptr;
}

bool SuiviFenetresModales::eventFilter(QObject* objet, QEvent* evenement) {
    const QEvent::Type type = evenement->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && objet->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(objet);
        // A widget is told it shows before its window is on screen (and modal for the toolkit):
        // the change is looked at on the next turn of the loop, the alert's own loop included.
        if (widget->isWindow() && widget->isModal() && monChange)
            QMetaObject::invokeMethod(this, [this] { monChange(); }, Qt::QueuedConnection);
    }
    return false;
}
