#pragma once

// Background of the pages shown in a web view: what shows around and under the page while it loads
// or when it is scrolled past its edges.

class QWebEngineView;

// The window colour of the view's palette, the surface the page sits on.
void ConfigureArrierePlan(QWebEngineView* vue);
// Back to white.
void ReinitialiseArrierePlan(QWebEngineView* vue);
