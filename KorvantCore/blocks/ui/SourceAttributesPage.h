// A source's side of the "Attributes" page of its dialog: whether it blocks, when and how many
// units it creates with its times, and how it selects them, filled from the source and applied
// back.
#pragma once

class CSourceAttr;
class NwSource;

class SourceAttributesPage {
public:
    static void fill(NwSource& source, CSourceAttr& page);
    static void apply(NwSource& source, CSourceAttr& page);
};
