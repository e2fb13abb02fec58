#pragma once
// One step of an animation sequence: show or hide an object, or wait.
#include "engine/core/Object.h"

namespace Halvorin::SimpleAnimation {

class SimpleAnimObject;

class SimpleAnimSequence {
public:
    enum class Type { Wait = 0, Show = 1, Hide = 2 };

    Type sequenceType = Type::Show;
    engine::Handle<SimpleAnimObject> targetObject;
    float waitDuration = 0.f;

    Type SequenceType() const { return sequenceType; }
    void SetSequenceType(Type t) { sequenceType = t; }
    SimpleAnimObject* TargetObject() const { return targetObject.Get(); }
    void SetTargetObject(SimpleAnimObject* o) { targetObject = o; }
    float WaitDuration() const { return waitDuration; }
    void SetWaitDuration(float s) { waitDuration = s; }
    SimpleAnimSequence Clone() const { return *this; }
};

}  // namespace Halvorin::SimpleAnimation
