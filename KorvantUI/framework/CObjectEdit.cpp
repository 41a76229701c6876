/*
 * Checks, browses, opens and creates what a typed model path names, with the core's facade
 * answering each question about the model. Every path leaves the field through one conversion to
 * UTF-8 and is read from a context link, which comes from the field itself or from the dialog
 * around it. The bits of the edit type decide which checks run and which selection dialog the
 * browse button opens. The keys and the context menu share the same two tests, one for opening an
 * object and one for creating a control method. Without a facade these operations do nothing or
 * report false.
 */
#include "KorvantUI/framework/CObjectEdit.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/tooldialogs/CObjAttrSelection.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// A row's position is its method type minus one: type 1 reads "OnConnect", type 8 "OnSetup".
// Repeated names hold their places; dropping one would give every later type a wrong name.
struct ControlNames {
    const char* english;
    const char* german;
};

// The default control names of method types 1 to 77.
constexpr auto controlNames = std::to_array<ControlNames>({
    {"OnConnect", "BeiVerbinden"},
    {"OnRename", "BeiUmbenennen"},
    {"OnRelabel", "BeiEtikettÄndern"},
    {"OnChangePath", "BeiPfadÄndern"},
    {"OnMoveToFolder", "BeiInOrdnerVerschieben"},
    {"OnMoveInFrame", "BeiImNetzwerkVerschieben"},
    {"OnDragDrop", "BeiDragDrop"},
    {"OnSetup", "BeiRüsten"},
    {"OnPull", "BeiZiehen"},
    {"OnTarget", "BeiZiel"},
    {"OnTarget", "BeiZiel"},
    {"OnStrategy", "BeiStrategie"},
    {"OnStrategy", "BeiStrategie"},
    {"OnObserver", "BeiBeobachter"},
    {"callback", "Callback"},
    {"callback", "Callback"},
    {"OnCreate", "BeiErstellen"},
    {"OnDelete", "BeiLöschen"},
    {"PermitDelete", "BeiLöschenErlauben"},
    {"OnOpen", "BeiÖffnen"},
    {"OnClose", "BeiSchließen"},
    {"OnPlausibility", "BeiPlausibilität"},
    {"OnSelect", "BeiMarkieren"},
    {"OnInit", "BeiInit"},
    {"OnFail", "BeiStören"},
    {"OnPause", "BeiPausieren"},
    {"OnUnplanned", "BeiUngeplant"},
    {"OnAvailable", "BeiVerfügbar"},
    {"OnNotAvailable", "BeiNichtVerfügbar"},
    {"OnEntrance", "BeiEingang"},
    {"OnExit", "BeiAusgang"},
    {"OnBwEntrance", "BeiEingangRückwärts"},
    {"OnBwExit", "BeiAusgangRückwärts"},
    {"OnSpeed", "BeiGeschwindigkeit"},
    {"OnImportRequest", "BeiImporterAnfrage"},
    {"OnExportRequest", "BeiExporterAnfrage"},
    {"OnOrder", "BeiBelegung"},
    {"OnRelease", "BeiFreigabe"},
    {"OnRequest", "BeiAnfrage"},
    {"OnReceive", "BeiErhalt"},
    {"OnRelease", "BeiFreigabe"},
    {"OnTransfer", "BeiUmlagern"},
    {"OnSelectEntry", "BeiEingangAuswählen"},
    {"OnInterval", "BeiAbstand"},
    {"OnDuration", "BeiDauer"},
    {"OnLeaveTrack", "BeiVerlassenDesWegs"},
    {"OnRoute", "BeiZielfindung"},
    {"OnDestination", "BeiZielort"},
    {"OnCollision", "BeiAuffahren"},
    {"OnDistance", "BeiAbstand"},
    {"OnCharge", "BeiBatterieLaden"},
    {"OnSensor1", "BeiSensor1"},
    {"OnSensor1", "BeiSensor1"},
    {"OnActivation", "BeiAktivierung"},
    {"OnNonActivation", "BeiNichtAktivierung"},
    {"OnStartStaticDelayTime", "BeiBeginnStatischeLiegezeit"},
    {"OnStartDynamicDelayTime", "BeiBeginnDynamischeLiegezeit"},
    {"OnStartTraining", "BeiBeginnEinarbeitung"},
    {"OnStartProcessing", "BeiBeginnBearbeitung"},
    {"OnEndProcessing", "BeiEndeBearbeitung"},
    {"OnEndWaiting", "BeiEndeWarten"},
    {"callbackMethod", "CallbackMethode"},
    {"ReadElement", "ElementLesen"},
    {"OnEvaluation", "BeiBewertung"},
    {"OnChangeOfGeneration", "BeiGenerationenwechsel"},
    {"OnTermination", "BeiAbschluß"},
    {"OnErrorHandling", "BeiFehlerbehandlung"},
    {"OnReleaseResource", "BeiRessourcenFreigabe"},
    {"GetPriority", "PrioritätHolen"},
    {"OnChangedValue", "BeiWertänderung"},
    {"OnStop", "BeiAnhalten"},
    {"OnResume", "BeiWiederaufnehmen"},
    {"OnClicked", "BeiGeklickt"},
    {"OnExit", "BeiAusgang"},
    {"OnClicked", "BeiGeklickt"},
    {"OnClose", "BeiSchließen"},
    {"OnIngredientComplete", "BeiZutatVollständig"},
});

constexpr std::uint32_t openObjectTextId = 3446;
constexpr std::uint32_t createControlTextId = 3473;
constexpr std::string_view methodFilterWord = "Method";

// Looks for "Method" as a whole word between blanks, in exactly this case: "Table Method" matches,
// "Methods" does not. A null filter is read as an empty text, which names nothing.
bool namesMethods(const char* attributeFilter) {
    std::istringstream words(attributeFilter ? attributeFilter : "");
    std::string word;
    while (words >> word)
        if (word == methodFilterWord)
            return true;
    return false;
}
constexpr std::size_t longestPath = 1999;

} // namespace

CObjectEdit::CObjectEdit(QWidget* parent) : CBaseEdit(parent) {}

// Gives up the field's use of its link, the counterpart of setObjLink.
CObjectEdit::~CObjectEdit() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->ForgetObjLink(link_);
}

// The core exchanges the links, as it gets the member together with the new link. Without a facade
// the field keeps the link it had.
void CObjectEdit::setObjLink(ObjLink* link) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->SubstituteObjLink(link_, link);
}

ObjLink* CObjectEdit::getObjLink() const {
    if (link_)
        return link_;
    CVantrixDialog* dialog = CBasePropertyPage::findOwnerDialog(this);
    return dialog ? dialog->getObjLink() : nullptr;
}

// When the dialog's link is asked for, the field's own link is passed over even if it is set, and
// there is no falling back to it: without an owner dialog the context is null.
ObjLink* CObjectEdit::contextLink() const {
    if (!dialogLinkAsContext_)
        return getObjLink();
    CVantrixDialog* dialog = CBasePropertyPage::findOwnerDialog(this);
    return dialog ? dialog->getObjLink() : nullptr;
}

void CObjectEdit::setAttributeFilter(const char* filter, bool builtIn, bool userDefined) {
    attributeFilter_ = filter;
    offerBuiltIn_ = builtIn;
    offerUserDefined_ = userDefined;
}

const char* CObjectEdit::defaultControlName(MethodType type, bool german) {
    // Types start at 1 and the table at 0, so 0 and 78 are both outside and give null.
    if (type < 1 || type > static_cast<int>(controlNames.size()))
        return nullptr;
    const ControlNames& names = controlNames[static_cast<std::size_t>(type - 1)];
    return german ? names.german : names.english;
}

// The language is read at this moment only; a later change of it does not rename the default.
// Without a facade the English name is taken. A type outside the table clears the name, and then
// an empty field can no longer create a control method.
void CObjectEdit::setMethodType(MethodType type) {
    methodType_ = type;
    VantrixAPI* facade = DialogIF::facade();
    const char* name = defaultControlName(type, facade && facade->IsModelLanguageGerman());
    defaultControlName_ = name ? name : "";
}

std::string CObjectEdit::textUtf8() const {
    std::string text = this->text().toStdString();
    // The cut comes after the conversion, so the limit meets the UTF-8 text, where "ä" takes two
    // bytes, and not the field's UTF-16 characters.
    BaseDLL::CutUtf8(text, longestPath);
    return text;
}

// Tells whether the path can be opened, which is a narrower question than the one Validate
// answers. An empty path is false here, though Validate raises no complaint about it, and a field
// for attributes alone is always false.
bool CObjectEdit::isValidPath() const {
    std::string path = textUtf8();
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* context = contextLink();
    if (path.empty() || editType_ == attributePaths || !context || !facade)
        return false;
    if (facade->IsValidPath(context, path.c_str(), objectFilter_))
        return true;
    // With the edit type 6, objects and attributes, a path that names no object gets this second
    // chance as an attribute.
    return (editType_ & attributePaths) &&
           facade->IsValidPathAttr(context, path.c_str(), editType_, attributeFilter_,
                                   startsInObjectItself_);
}

bool CObjectEdit::isCreateControlEnabled() const {
    VantrixAPI* facade = DialogIF::facade();
    // An empty field will do as long as there is a default name for the new method.
    if (!facade || (text().isEmpty() && defaultControlName_.empty()))
        return false;
    // A path that already names something leaves nothing to create, and without an attribute
    // filter nothing says that the field takes methods.
    if (isValidPath() || !attributeFilter_)
        return false;
    // This asks for the field's own link before the dialog's, whatever useDlgObjLinkAsPathContext
    // has set for path checks.
    ObjLink* link = getObjLink();
    if (!link || !facade->IsNwIcon(link))
        return false;
    return namesMethods(attributeFilter_);
}

// Tests nothing but the facade. F4 asks isCreateControlEnabled beforehand, and the menu hands the
// same answer to its entry.
void CObjectEdit::createControl() {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->CreateControlAsFreeAttr(getObjLink(), this);
}

void CObjectEdit::OnBrowse() {
    if (browseHandler_) {
        browseHandler_();
        return;
    }
    constexpr int objectsAndAttributes = objectPaths | attributePaths;
    // Type 2 goes on to the object selection, and 6 or 7 to the attribute selection. Type 4 has
    // only one of the two bits, and 3 is neither exactly 2 nor has both, so these go to the base
    // class.
    if (editType_ != objectPaths && (editType_ & objectsAndAttributes) != objectsAndAttributes) {
        CBaseEdit::OnBrowse();
        return;
    }
    // The selection dialog gets the address of this text, so it must outlive the dialog; it is
    // declared first and therefore destroyed last.
    std::string chosen = textUtf8();
    std::unique_ptr<CObjectSelection> selection;
    if (editType_ == objectPaths) {
        selection = std::make_unique<CObjectSelection>(this, &chosen, objectFilter_, link_, true);
        selection->setEditType(static_cast<char>(editType_));
    } else {
        selection = std::make_unique<CObjAttrSelection>(this, &chosen, link_, objectFilter_, this);
    }
    // The field is written only after an accepted choice; cancelling leaves the typed text as it
    // was.
    if (selection->DoModal() == QDialog::Accepted)
        setText(QString::fromStdString(chosen));
}

// Shift+double-click comes here directly, without the isValidPath test that F2 makes first, so the
// path passed on may name nothing.
void CObjectEdit::objOpen() {
    VantrixAPI* facade = DialogIF::facade();
    if (ObjLink* context = contextLink(); context && facade)
        facade->ObjOpen(context, textUtf8().c_str(), false, 0);
}

// The base class judges the text first, and its result stands unless the path fails to resolve. It
// also stands when there is nothing to check against or nothing to check: no facade, no context,
// an empty path or the noPathCheck bit, as in type 3.
ValidSyntax::Result CObjectEdit::Validate() {
    ValidSyntax::Result result = CBaseEdit::Validate();
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* context = contextLink();
    std::string path = textUtf8();
    if (!facade || !context || (editType_ & noPathCheck) || path.empty())
        return result;
    // Each kind of path is tried only if its bit is set, and one match is enough.
    if ((editType_ & objectPaths) && facade->IsValidPath(context, path.c_str(), objectFilter_))
        return result;
    if ((editType_ & attributePaths) &&
        facade->IsValidPathAttr(context, path.c_str(), editType_, attributeFilter_,
                                startsInObjectItself_))
        return result;
    // While the user types, the field keeps the colour of its characters.
    result.code = static_cast<ValidSyntax::Code>(unresolvedPath);
    markResult(result.code);
    if (!hasFocus())
        showCode(ValidSyntax::invalid);
    return result;
}

void CObjectEdit::keyReleaseEvent(QKeyEvent* event) {
    // F2 and F4 end here even when their test fails, so the base class never sees their release.
    if (event->key() == Qt::Key_F2) {
        if (isValidPath())
            objOpen();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        if (isCreateControlEnabled())
            createControl();
        return;
    }
    CBaseEdit::keyReleaseEvent(event);
}

void CObjectEdit::createMenuItems(QMenu& menu) {
    // Whether the entry is enabled is settled while the menu is built. A null action means no
    // entry and is not connected.
    if (QAction* open = addMenuItem(menu, openObjectTextId, openObjectCommand, isValidPath()))
        QObject::connect(open, &QAction::triggered, this, [this] { objOpen(); });
    if (QAction* create =
            addMenuItem(menu, createControlTextId, createControlCommand, isCreateControlEnabled()))
        QObject::connect(create, &QAction::triggered, this, [this] { createControl(); });
    menu.addSeparator();
    CBaseEdit::createMenuItems(menu);
}
