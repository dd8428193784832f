#pragma once
// The tracer class of each dress. They behave alike (DotTracer); each keeps
// its own field names and order as its scenes write them.
#include "stages/dot_tracer.h"

namespace snip {

class Bluecutting final : public DotTracer {
public:
    Bluecutting() : DotTracer(DressColour::Blue) {}
    static void Describe(ClassBuilder<Bluecutting>& c) { DescribeTracer(c, DressColour::Blue); }
};

class EnablePointing final : public DotTracer {
public:
    EnablePointing() : DotTracer(DressColour::Green) {}
    static void Describe(ClassBuilder<EnablePointing>& c) { DescribeTracer(c, DressColour::Green); }
};

class Pinkcutting final : public DotTracer {
public:
    Pinkcutting() : DotTracer(DressColour::Pink) {}
    static void Describe(ClassBuilder<Pinkcutting>& c) { DescribeTracer(c, DressColour::Pink); }
};

class Purplecutting final : public DotTracer {
public:
    Purplecutting() : DotTracer(DressColour::Purple) {}
    static void Describe(ClassBuilder<Purplecutting>& c) { DescribeTracer(c, DressColour::Purple); }
};

class RedCutting final : public DotTracer {
public:
    RedCutting() : DotTracer(DressColour::Red) {}
    static void Describe(ClassBuilder<RedCutting>& c) { DescribeTracer(c, DressColour::Red); }
};

}  // namespace snip
