/*
 * Adds the blocking mode to the documentation the base class prints, passing along whether the
 * source lacks its own value for it.
 */
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/startup/DescriptionRow.h"

namespace {

constexpr std::uint32_t blockingLabel = 8966;

} // namespace

void NwSource::printDocumentation(DocumentationPrinter& printer) {
    SourceBase::printDocumentation(printer);
    DescriptionLines::print(printer, {DescriptionLabel::textWithColon, blockingLabel},
                            DescribedValue::truth(blockMode_, !blockModeOwn_));
}
