// The library's code includes the view type under its module path.
#pragma once

#include "kestrane_view.hpp"
