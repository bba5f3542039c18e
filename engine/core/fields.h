// engine/core/fields.h
// A kind's own fields, besides the built-ins, listed once by the kind:
//
//     void fields(FieldVisitor& v) { v.field("bounces", bounces); }
//
// The one list is walked for the state dump (and so the state hash, which covers the
// dump) and by the tests that check a save state brings every field back; a field left
// off the list would be missing from all of them alike, so it is plain to see.
#pragma once

#include <string>

namespace ritmo {

class Instance;
class JsonWriter;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, double& value) = 0;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
};

// Writes an instance's own fields into the object being written, as "name": value, in
// the order of the lists (a parent kind's first).
void write_fields(JsonWriter& out, const Instance& inst);

}  // namespace ritmo
