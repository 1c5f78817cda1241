#pragma once

// Every action, for code that uses many of them.
#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TransformActions.h"
