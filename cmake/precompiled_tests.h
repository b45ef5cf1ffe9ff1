// The headers every test shares: the screens' and Qt Test's.
#pragma once

#include "precompiled_widgets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
