#include "engine/core/fields.h"

#include "engine/core/instance.h"
#include "engine/io/json.h"

namespace ritmo {

namespace {

class JsonFieldWriter : public FieldVisitor {
public:
    explicit JsonFieldWriter(JsonWriter& out) : out_(out) {}
    void field(const char* name, double& value) override { out_.key(name).number(value); }
    void field(const char* name, int& value) override { out_.key(name).integer(value); }
    void field(const char* name, bool& value) override { out_.key(name).boolean(value); }
    void field(const char* name, std::string& value) override { out_.key(name).text(value); }

private:
    JsonWriter& out_;
};

}  // namespace

void write_fields(JsonWriter& out, const Instance& inst) {
    JsonFieldWriter writer(out);
    // The walk hands out references so that tests can set fields through it too; this
    // visitor only reads them.
    const_cast<Instance&>(inst).visit_fields(writer);
}

}  // namespace ritmo
