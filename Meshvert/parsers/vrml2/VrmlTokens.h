#pragma once

namespace meshvert {

// The codes the VRML 2.0 lexer hands the parser. Characters returned alone (braces, brackets,
// the dot and anything no rule takes) are their own codes; 0 ends the input.
enum VrmlToken : int {
    kEndOfInput = 0,
    kIdentifier = 257,
    kDef = 258,
    kUse = 259,
    kProto = 260,
    kExternProto = 261,
    kTo = 262,
    kIs = 263,
    kRoute = 264,
    kSFInt32 = 266,
    kMFInt32 = 267,
    kSFFloat = 268,
    kMFFloat = 269,
    kSFVec3f = 270,
    kMFVec3f = 271,
    kSFRotation = 272,
    kMFRotation = 273,
    kSFColor = 274,
    kMFColor = 275,
    kSFString = 276,
    kMFString = 277,
    kSFBool = 278,
    kSFImage = 279,
    kSFNode = 280,
    kMFNode = 281,
    kSFTime = 282,
    kSFVec2f = 283,
    kMFVec2f = 284,
    kEventIn = 285,
    kEventOut = 286,
    kField = 287,
    kExposedField = 288,
    kNull = 289,
    kScript = 290,
    // A token too long for the scanner's buffer ended the call.
    kScannerAborted = -2,
};

} // namespace meshvert
