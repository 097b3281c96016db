#pragma once

// The shared foundation: containers, stream codes, text bounds, messenger, navigation states, views.
