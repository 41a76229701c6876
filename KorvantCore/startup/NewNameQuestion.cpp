/*
 * Holds one pointer without owning it; a later install replaces the earlier question without
 * deleting it.
 */
#include "KorvantCore/startup/NewNameQuestion.h"

namespace {

NewNameQuestion* installedQuestion = nullptr;

} // namespace

NewNameQuestion::~NewNameQuestion() = default;

NewNameQuestion* NewNameQuestion::installed() {
    return installedQuestion;
}

void NewNameQuestion::install(NewNameQuestion* question) {
    installedQuestion = question;
}
