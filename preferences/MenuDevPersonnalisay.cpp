/*
 * Creates the shared holder on the first call to partagee().
 */
#include "preferences/MenuDevPersonnalisay.h"

MenuDevPersonnalisay& MenuDevPersonnalisay::partagee() {
    static MenuDevPersonnalisay instance;
    return instance;
}
