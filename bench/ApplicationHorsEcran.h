#pragma once

// The Qt application of a view benchmark, made once on the offscreen platform (no display needed).

#include <QByteArray>
#include <QtGlobal>

namespace bench {

// `TypeApplication` is QGuiApplication for painting alone, QApplication for widgets.
template <class TypeApplication> void ApplicationHorsEcran() {
    static int argc = 1;
    static char nom[] = "bench";
    static char* argv[] = {nom, nullptr};
    static const bool prete = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }();
    static TypeApplication application(argc, argv);
    (void)prete;
}

} // namespace bench
