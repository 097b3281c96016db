#include "preferences/StepperModel.h"

#include <limits>

void StepperModel::setStepperBinding(int valeur) {
    maValeur = valeur;
    if (monDelegate)
        monDelegate->stepperValueDidChange(*this);
}

void StepperModel::setTextFieldBinding(const UniChaine& texte) {
    // What was typed is the value the next step starts from.
    maValeur = ValeurDeTexte(texte);
}

int StepperModel::ValeurDeTexte(const UniChaine& texte) {
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long valeur = 0;
    for (long i = 0; i < texte.Longueur(); ++i) {
        const char16_t c = texte[i];
        // The field lets digits alone through; anything else ends the number.
        if (c < u'0' || c > u'9')
            break;
        valeur = valeur * 10 + (c - u'0');
        if (valeur > kMax)
            return static_cast<int>(kMax);
    }
    return static_cast<int>(valeur);
}
