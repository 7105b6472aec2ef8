/*
 * Replaces a list of etalon numbers by a fresh one; the old block goes first, so the two never
 * occupy memory together.
 */
#include "model/required_list.h"

#include "platform/allocation.h"
#include "platform/messages.h"

uint16_t* getRequiredList(Messages& messages, uint16_t count, uint16_t* oldList) {
    releaseBlock(oldList);
    uint16_t* list = allocateArray<uint16_t>(count);
    if (!list) {
        messages.messageBox("Нет памяти для newList!", " getRequiredList ", MessageIcon::None);
        return nullptr;
    }
    for (uint16_t i = 0; i < count; ++i) list[i] = static_cast<uint16_t>(i + 1);
    return list;
}
