// RecordCbor: the CBOR bytes of a reflected plain record, written straight from its fields.
// They decode to the same JSON as nlohmann::json::to_cbor(ValueToJson(value, type)) (the save
// format), without building that JSON tree first: a save is written many times a session.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Reflection.h"

// Appends the item to `out`. Throws ContentError where ValueToJson would (an object reference).
void AppendRecordCbor(const void* value, const TypeInfo& type, std::vector<uint8_t>& out);
