// The rows of the program's ribbon layout table, one entry a line, in table order: kind, id,
// text id, small image, large image, image flags, key tips, flags, gallery count, gallery icon
// size, reserved. The image columns index the strips of Korvant14/resources/ribbon.
#include "Korvant14/RibbonLayoutTable.h"

namespace {

using E = RibbonLayoutEntry;

// clang-format off
constexpr RibbonLayoutEntry rows[] = {
    {E::applicationButton, 33300, -1, 210, 211, 0, "F", 0, 0, 0, 0}, // File
    {E::button, 33073, -1, 0, 0, 3, "NM", 0, 0, 0, 0}, // New
    {E::button, 33074, -1, 1, 1, 3, "OM", 0, 0, 0, 0}, // Open
    {E::button, 33075, -1, 2, 2, 3, "CM", 3, 0, 0, 0}, // Close
    {E::button, 33076, -1, 3, 3, 3, "SM", 3, 0, 0, 0}, // Save
    {E::button, 33077, -1, 4, 4, 3, "SA", 3, 0, 0, 0}, // Save As
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithSubItems, 102, -1, 5, 5, 3, "TC", 0, 0, 0, 0}, // Dorhaven
    {E::button, 33013, -1, 6, 6, 3, "TO", 0, 0, 0, 0}, // Open from Dorhaven
    {E::button, 33040, -1, 7, 7, 3, "AT", 0, 0, 0, 0}, // Add to Dorhaven
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33118, -1, 8, 8, 3, "MI", 0, 0, 0, 0}, // Check In
    {E::button, 33119, -1, 9, 9, 3, "MO", 0, 0, 0, 0}, // Check Out
    {E::button, 33120, -1, 10, 10, 3, "MC", 0, 0, 0, 0}, // Cancel Checkout
    {E::buttonWithSubItems | E::endMarker, 102, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Dorhaven
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33116, -1, 11, 11, 3, "CW", 0, 0, 0, 0}, // Compare Models
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithSubItems, 200, -1, 12, 12, 3, "SH", 0, 0, 0, 0}, // Share
    {E::button, 33117, -1, 13, 13, 3, "SE", 0, 0, 0, 0}, // Send Using E-mail
    {E::button, 33048, -1, 14, 14, 3, "PG", 0, 0, 0, 0}, // Pack and Go
    {E::buttonWithSubItems | E::endMarker, 200, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Share
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithSubItems, 209, -1, 15, 15, 3, "OP", 0, 0, 0, 0}, // Options
    {E::button, 33045, -1, 16, 16, 3, "PP", 0, 0, 0, 0}, // Properties
    {E::button, 33046, -1, 17, 17, 3, "HS", 0, 0, 0, 0}, // Model History
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33049, -1, 18, 18, 3, "EF", 0, 0, 0, 0}, // Encrypt Model File
    {E::button, 33036, -1, 19, 19, 3, "EM", 0, 0, 0, 0}, // Encrypt Methods
    {E::button, 33037, -1, 20, 20, 3, "DM", 0, 0, 0, 0}, // Decrypt Methods
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33035, -1, 21, 21, 3, "SV", 0, 0, 0, 0}, // Random Number Seed Values
    {E::buttonWithSubItems | E::endMarker, 209, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Options
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33038, -1, 22, 22, 3, "MS", 0, 0, 0, 0}, // Model Settings
    {E::button, 33039, -1, 23, 23, 3, "PR", 0, 0, 0, 0}, // Preferences
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithSubItems, 202, -1, 24, 24, 3, "HH", 4, 0, 0, 0}, // Help
    {E::button, 33043, -1, 25, 25, 3, "HC", 0, 0, 0, 0}, // Contents
    {E::button, 57666, -1, 26, 26, 3, "HI", 0, 0, 0, 0}, // Index
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33122, -1, 27, 27, 3, "CP", 0, 0, 0, 0}, // Quandrel Community
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33085, -1, 28, -1, 1, "H1", 0, 0, 0, 0}, // (the maker's support web page)
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33088, -1, 29, -1, 1, "H4", 0, 0, 0, 0}, // (log an incident with the maker's support)
    {E::button, 33086, -1, 30, -1, 1, "H5", 0, 0, 0, 0}, // Incident Status and Tracking
    {E::button, 33090, -1, 31, -1, 1, "H6", 0, 0, 0, 0}, // Upload a File to Technical Support
    {E::button, 33087, -1, 32, -1, 1, "H7", 0, 0, 0, 0}, // (the maker's support file server)
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33091, -1, 33, -1, 1, "H8", 0, 0, 0, 0}, // Download Full Product Or Update
    {E::button, 33517, -1, 34, -1, 1, "H9", 0, 0, 0, 0}, // Check for Update
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33516, -1, 35, 35, 3, "CF", 0, 0, 0, 0}, // Quellon
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 201, -1, 36, 36, 3, "TW", 0, 0, 0, 0}, // Follow us on Twitter
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 57664, -1, 37, 37, 3, "A", 0, 0, 0, 0}, // About Quandrel Korvant
    {E::buttonWithSubItems | E::endMarker, 202, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Help
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 57665, -1, 38, 38, 3, "X", 0, 0, 0, 0}, // Exit
    {E::applicationButton | E::endMarker, 33300, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end File
    {E::category, 33301, -1, 212, 213, 0, "H", 0, 0, 0, 0}, // Home
    {E::panel, 33302, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Event Controller
    {E::button, 33200, -1, -1, 0, 2, "EC", 0, 0, 0, 0}, // Open
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::group, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // group
    {E::button, 33201, -1, 1, -1, 1, "RS", 1, 0, 0, 0}, // Reset
    {E::button, 33202, -1, 2, -1, 1, "S", 1, 0, 0, 0}, // Start/Stop
    {E::button, 33203, -1, 3, -1, 1, "F", 1, 0, 0, 0}, // Fast Forward
    {E::button, 33204, -1, 4, -1, 1, "T", 0, 0, 0, 0}, // Step
    {E::group | E::endMarker, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end group
    {E::group, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // group
    {E::button, 33236, -1, 5, -1, 1, "DS", 0, 0, 0, 0}, // Debug Step
    {E::group | E::endMarker, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end group
    {E::group, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // group
    {E::button, 33206, -1, 6, -1, 1, "RT", 1, 0, 0, 0}, // Real-Time
    {E::group | E::endMarker, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end group
    {E::group, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // group
    {E::slider, 33208, 1, 0, 100, 0, "P", 0, 0, 0, 0}, // Simulation Speed
    {E::group | E::endMarker, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end group
    {E::panel | E::endMarker, 33302, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Event Controller
    {E::panel, 33304, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Animation
    {E::button, 33237, -1, 7, 7, 3, "U", 0, 0, 0, 0}, // MUs
    {E::button, 33238, -1, 8, 8, 3, "I", 0, 0, 0, 0}, // Icons
    {E::panel | E::endMarker, 33304, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Animation
    {E::panel, 33305, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Navigate
    {E::buttonWithSubItems, 33210, 33210, -1, 9, 2, "OL", 0, 0, 0, 0}, // Open Location
    {E::button, 33213, -1, -1, 10, 2, "OF", 0, 0, 0, 0}, // Open Frame
    {E::buttonWithSubItems | E::endMarker, 33210, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Open Location
    {E::button, 33211, -1, -1, 11, 2, "OG", 0, 0, 0, 0}, // Open Origin
    {E::button, 33212, -1, -1, 12, 2, "OC", 0, 0, 0, 0}, // Open Class
    {E::button, 33214, -1, -1, 13, 2, "W", 0, 0, 0, 0}, // Open 2D/3D
    {E::panel | E::endMarker, 33305, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Navigate
    {E::panel, 33306, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Edit
    {E::buttonWithSubItems, 33229, 33307, -1, 14, 2, "V", 0, 0, 0, 0}, // Paste
    {E::button, 33230, -1, 15, 15, 3, "M", 0, 0, 0, 0}, // Multiple Paste
    {E::buttonWithSubItems | E::endMarker, 33229, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Paste
    {E::button, 33227, -1, 16, -1, 1, "X", 0, 0, 0, 0}, // Cut
    {E::button, 33228, -1, 17, -1, 1, "C", 0, 0, 0, 0}, // Copy
    {E::button, 33231, -1, 18, -1, 1, "DO", 0, 0, 0, 0}, // Delete
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33226, -1, 19, -1, 1, "A", 0, 0, 0, 0}, // Select All
    {E::button, 33232, -1, 20, -1, 1, "RN", 0, 0, 0, 0}, // Rename
    {E::button, 33209, -1, 21, -1, 1, "DM", 0, 0, 0, 0}, // Delete MUs
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33233, -1, 22, 22, 3, "EI", 0, 0, 0, 0}, // Icons
    {E::button, 33234, -1, 23, 23, 3, "ED", 0, 0, 0, 0}, // Display Panel
    {E::panel | E::endMarker, 33306, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Edit
    {E::panel, 33309, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Objects
    {E::buttonWithSubItems, 33224, 33308, 24, 24, 3, "3P", 0, 0, 0, 0}, // 3D Properties
    {E::button, 33225, -1, 25, 25, 3, "C", 0, 0, 0, 0}, // Create In 3D
    {E::buttonWithSubItems | E::endMarker, 33224, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end 3D Properties
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33222, -1, 26, -1, 1, "ON", 0, 0, 0, 0}, // Controls
    {E::button, 33223, -1, 27, -1, 1, "OO", 0, 0, 0, 0}, // Observers
    {E::button, 33221, -1, 28, -1, 1, "OU", 0, 0, 0, 0}, // User-defined
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33220, -1, 29, 29, 3, "OA", 0, 0, 0, 0}, // Attributes Methods
    {E::button, 33219, -1, 30, 30, 3, "OS", 0, 0, 0, 0}, // Statistics Report
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33217, -1, 31, 31, 3, "OT", 0, 0, 0, 0}, // Structure
    {E::button, 33218, -1, 32, 32, 3, "OI", 0, 0, 0, 0}, // Inheritance
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33235, -1, 33, 33, 3, "OH", 0, 0, 0, 0}, // Context Help
    {E::panel | E::endMarker, 33309, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Objects
    {E::panel, 33310, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Model
    {E::button, 33239, -1, -1, 34, 2, "M", 0, 0, 0, 0}, // Manage Class Library
    {E::panel | E::endMarker, 33310, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Model
    {E::category | E::endMarker, 33301, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Home
    {E::category, 33320, -1, 216, 217, 0, "D", 0, 0, 0, 0}, // Debugger
    {E::panel, 33321, -1, 0, -1, 0, "", 0, 0, 0, 0}, // General
    {E::button, 33020, -1, 0, 0, 3, "D", 0, 0, 0, 0}, // Switch to Debugger
    {E::panel | E::endMarker, 33321, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end General
    {E::panel, 33322, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Stop Options
    {E::button, 33021, -1, 1, 1, 3, "SC", 0, 0, 0, 0}, // Controls
    {E::button, 33022, -1, 2, 2, 3, "SF", 0, 0, 0, 0}, // Formulas
    {E::button, 33023, -1, 3, 3, 3, "SE", 0, 0, 0, 0}, // Error Handlers
    {E::button, 33041, -1, 4, 4, 3, "SW", 0, 0, 0, 0}, // Wakeup
    {E::panel | E::endMarker, 33322, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Stop Options
    {E::panel, 33323, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Ignore Options
    {E::button, 33024, -1, 5, 5, 3, "IB", 0, 0, 0, 0}, // Ignore Breakpoints
    {E::button, 33025, -1, 6, 6, 3, "IE", 0, 0, 0, 0}, // Ignore Errors
    {E::button, 33026, -1, 7, 7, 3, "IF", 0, 0, 0, 0}, // Ignore Formula Errors
    {E::panel | E::endMarker, 33323, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Ignore Options
    {E::panel, 33324, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Miscellaneous
    {E::button, 33082, -1, 8, 8, 3, "R", 0, 0, 0, 0}, // Delete Breakpoints
    {E::button, 33027, -1, 9, 9, 3, "X", 0, 0, 0, 0}, // Delete Expressions
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33028, -1, 10, 10, 3, "SI", 0, 0, 0, 0}, // Incorrect Methods
    {E::button, 33015, -1, 11, 11, 3, "SO", 0, 0, 0, 0}, // Outdated Functions
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33029, -1, 12, 12, 3, "SS", 0, 0, 0, 0}, // Suspended Methods
    {E::button, 33030, -1, 13, 13, 3, "T", 0, 0, 0, 0}, // Terminate Suspended Methods
    {E::panel | E::endMarker, 33324, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Miscellaneous
    {E::panel, 33325, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Profiler
    {E::button, 33032, -1, 14, -1, 1, "PA", 0, 0, 0, 0}, // Activate Profiler
    {E::button, 33033, -1, 15, -1, 1, "PS", 0, 0, 0, 0}, // Show Profile
    {E::button, 33034, -1, 16, -1, 1, "PR", 0, 0, 0, 0}, // Reset Profiler
    {E::panel | E::endMarker, 33325, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Profiler
    {E::category | E::endMarker, 33320, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Debugger
    {E::category, 33330, -1, 218, 219, 0, "W", 0, 0, 0, 0}, // Window
    {E::panel, 33311, -1, 0, -1, 0, "", 0, 0, 0, 0}, // 3D
    {E::button, 33014, -1, 0, 0, 3, "3D", 0, 0, 0, 0}, // Activate
    {E::panel | E::endMarker, 33311, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end 3D
    {E::panel, 33331, -1, 0, -1, 0, "", 0, 0, 0, 0}, // General
    {E::button, 33044, -1, 1, 1, 3, "F", 4, 0, 0, 0}, // Full Screen
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33047, -1, 2, 2, 3, "S", 0, 0, 0, 0}, // Start Page
    {E::panel | E::endMarker, 33331, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end General
    {E::panel, 33332, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Dockable Windows
    {E::button, 33007, -1, 3, 3, 3, "WL", 0, 0, 0, 0}, // Class Library
    {E::button, 33115, -1, 4, 4, 3, "WF", 0, 0, 0, 0}, // Favorites
    {E::button, 33009, -1, 5, 5, 3, "WT", 0, 0, 0, 0}, // Toolbox
    {E::button, 33008, -1, 6, 6, 3, "WC", 0, 0, 0, 0}, // Console
    {E::panel | E::endMarker, 33332, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Dockable Windows
    {E::panel, 33333, -1, 0, -1, 0, "", 0, 0, 0, 0}, // View
    {E::button, 59393, -1, 7, 7, 3, "VS", 0, 0, 0, 0}, // Status Bar
    {E::button, 33012, -1, 8, 8, 3, "VC", 0, 0, 0, 0}, // Message Bar
    {E::panel | E::endMarker, 33333, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end View
    {E::panel, 33334, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Windows
    {E::button, 57650, -1, 9, -1, 1, "C", 0, 0, 0, 0}, // Cascade Windows
    {E::button, 57651, -1, 10, -1, 1, "TH", 0, 0, 0, 0}, // Tile Horizontally
    {E::button, 57652, -1, 11, -1, 1, "TV", 0, 0, 0, 0}, // Tile Vertically
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33109, -1, 12, 12, 3, "A", 0, 0, 0, 0}, // Close All
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithMenu, 164, -1, 13, 13, 3, "WW", 0, 0, 0, 0}, // Windows
    {E::buttonWithMenu | E::endMarker, 164, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Windows
    {E::panel | E::endMarker, 33334, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Windows
    {E::category | E::endMarker, 33330, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Window
    {E::category, 33350, -1, 226, 227, 0, "NT", 1, 0, 0, 0}, // General
    {E::panel, 33351, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Actions
    {E::button, 34208, -1, 0, 0, 3, "P", 0, 0, 0, 0}, // Print
    {E::button, 34206, -1, 1, 1, 3, "F", 0, 0, 0, 0}, // Find Object
    {E::panel | E::endMarker, 33351, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Actions
    {E::panel, 33352, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Show
    {E::button, 34190, -1, 2, 2, 3, "SU", 0, 0, 0, 0}, // Unconnected Objects
    {E::button, 34371, -1, 3, 3, 3, "SL", 0, 0, 0, 0}, // No Length Transfer
    {E::panel | E::endMarker, 33352, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Show
    {E::panel, 33355, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Zoom
    {E::button, 34181, -1, 4, 4, 3, "ZI", 0, 0, 0, 0}, // Zoom In
    {E::button, 34182, -1, 5, 5, 3, "Z1", 0, 0, 0, 0}, // Original Size
    {E::button, 34183, -1, 6, 6, 3, "ZO", 0, 0, 0, 0}, // Zoom Out
    {E::panel | E::endMarker, 33355, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Zoom
    {E::panel, 33353, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Settings
    {E::button, 34357, -1, 7, 7, 3, "SF", 0, 0, 0, 0}, // Scaling Factor
    {E::button, 34556, -1, 8, 8, 3, "R", 0, 0, 0, 0}, // Representation
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34326, -1, 9, 9, 3, "C", 0, 0, 0, 0}, // Shift Calendar
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithSubItems, 34184, 34184, 10, -1, 1, "UR", 0, 0, 0, 0}, // Ribbon Tab
    {E::button, 34184, -1, 11, 11, 3, "C", 0, 0, 0, 0}, // Ribbon Tab
    {E::button, 34185, -1, 12, 12, 3, "I", 0, 0, 0, 0}, // Inherit
    {E::buttonWithSubItems | E::endMarker, 34184, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Ribbon Tab
    {E::buttonWithSubItems, 34186, 34186, 13, -1, 1, "UC", 0, 0, 0, 0}, // Context Menu
    {E::button, 34186, -1, 14, 14, 3, "C", 0, 0, 0, 0}, // Context Menu
    {E::button, 34187, -1, 15, 15, 3, "I", 0, 0, 0, 0}, // Inherit
    {E::buttonWithSubItems | E::endMarker, 34186, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Context Menu
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithSubItems, 33360, -1, 16, 16, 3, "B", 0, 0, 0, 0}, // Background
    {E::button, 34188, -1, 17, 17, 3, "C", 0, 0, 0, 0}, // Select Color
    {E::button, 34189, -1, 18, 18, 3, "I", 0, 0, 0, 0}, // Inherit
    {E::buttonWithSubItems | E::endMarker, 33360, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Background
    {E::buttonWithSubItems, 33354, -1, 19, 19, 3, "E", 0, 0, 0, 0}, // Replacement Mode
    {E::button, 34210, -1, 20, 20, 3, "M", 0, 0, 0, 0}, // Merge
    {E::button, 34211, -1, 21, 21, 3, "X", 0, 0, 0, 0}, // Exchange
    {E::button, 34212, -1, 22, 22, 3, "I", 0, 0, 0, 0}, // Inherit
    {E::buttonWithSubItems | E::endMarker, 33354, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Replacement Mode
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34209, -1, 23, 23, 3, "L", 0, 0, 0, 0}, // Lock Structure
    {E::panel | E::endMarker, 33353, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Settings
    {E::panel, 33361, -1, 0, -1, 0, "", 0, 0, 0, 0}, // View Options
    {E::button, 34192, -1, 24, 24, 3, "ON", 0, 0, 0, 0}, // Names
    {E::button, 34198, -1, 25, 25, 3, "OC", 0, 0, 0, 0}, // Connections
    {E::button, 34199, -1, 26, 26, 3, "OO", 0, 0, 0, 0}, // Comments
    {E::button, 34200, -1, 27, 27, 3, "OG", 0, 0, 0, 0}, // Grid
    {E::buttonWithSubItems, 33363, -1, 28, 28, 3, "OP", 0, 0, 0, 0}, // More
    {E::button, 34576, -1, 29, 29, 3, "M", 0, 0, 0, 0}, // MU Names
    {E::button, 34193, -1, 30, 30, 3, "L", 0, 0, 0, 0}, // Object Labels
    {E::button, 34299, -1, 31, 31, 3, "D", 0, 0, 0, 0}, // Display Panels
    {E::button, 34194, -1, 32, 32, 3, "P", 0, 0, 0, 0}, // Predecessors
    {E::button, 34195, -1, 33, 33, 3, "S", 0, 0, 0, 0}, // Successors
    {E::button, 34197, -1, 34, 34, 3, "B", 0, 0, 0, 0}, // Object Borders
    {E::buttonWithSubItems | E::endMarker, 33363, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end More
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34203, -1, 35, 35, 3, "OR", 0, 0, 0, 0}, // Inherit Options
    {E::panel | E::endMarker, 33361, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end View Options
    {E::category | E::endMarker, 33350, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end General
    {E::category, 33370, -1, 228, 229, 0, "NI", 1, 0, 0, 0}, // Icons
    {E::panel, 33375, -1, 0, -1, 0, "", 0, 0, 0, 0}, // General
    {E::button, 34179, -1, 0, 0, 3, "P", 0, 0, 0, 0}, // Previous
    {E::button, 34180, -1, 1, 1, 3, "N", 0, 0, 0, 0}, // Next
    {E::panel | E::endMarker, 33375, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end General
    {E::panel, 33371, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Orientation
    {E::button, 34170, -1, 2, 2, 3, "H", 0, 0, 0, 0}, // Mirror Horizontally
    {E::button, 34169, -1, 3, 3, 3, "V", 0, 0, 0, 0}, // Mirror Vertically
    {E::button, 34171, -1, 4, 4, 3, "T", 0, 0, 0, 0}, // Rotate
    {E::button, 34172, -1, 5, 5, 3, "R", 0, 0, 0, 0}, // Reset
    {E::panel | E::endMarker, 33371, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Orientation
    {E::panel, 33372, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Actions
    {E::button, 34177, -1, 6, 6, 3, "A", 0, 0, 0, 0}, // Align to Grid
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34330, -1, 7, 7, 3, "F", 0, 0, 0, 0}, // Bring to Front
    {E::button, 34331, -1, 8, 8, 3, "B", 0, 0, 0, 0}, // Send to Back
    {E::panel | E::endMarker, 33372, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Actions
    {E::panel, 33373, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Size
    {E::button, 34173, -1, 9, 9, 3, "SD", 0, 0, 0, 0}, // Double Size
    {E::button, 34174, -1, 10, 10, 3, "S1", 0, 0, 0, 0}, // Original Size
    {E::button, 34175, -1, 11, 11, 3, "SH", 0, 0, 0, 0}, // Half Size
    {E::panel | E::endMarker, 33373, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Size
    {E::panel, 33374, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Inheritance
    {E::button, 34176, -1, 12, 12, 3, "IP", 0, 0, 0, 0}, // Inherit Position
    {E::button, 34379, -1, 13, 13, 3, "IS", 0, 0, 0, 0}, // Inherit Size/ Orientation
    {E::panel | E::endMarker, 33374, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Inheritance
    {E::category | E::endMarker, 33370, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Icons
    {E::category, 33380, -1, 230, 231, 0, "NV", 1, 0, 0, 0}, // Vector Graphics
    {E::panel, 33383, -1, 0, -1, 0, "", 0, 0, 0, 0}, // General
    {E::button, 34356, -1, 0, 0, 3, "S", 0, 0, 0, 0}, // Select
    {E::panel | E::endMarker, 33383, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end General
    {E::panel, 33384, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Insert
    {E::button, 34343, -1, 1, 1, 3, "L", 0, 0, 0, 0}, // Line
    {E::button, 34345, -1, 2, 2, 3, "E", 0, 0, 0, 0}, // Ellipse
    {E::button, 34355, -1, 3, 3, 3, "FE", 0, 0, 0, 0}, // Filled Ellipse
    {E::button, 34344, -1, 4, 4, 3, "R", 0, 0, 0, 0}, // Rectangle
    {E::button, 34354, -1, 5, 5, 3, "FR", 0, 0, 0, 0}, // Filled Rectangle
    {E::button, 34347, -1, 6, 6, 3, "T", 0, 0, 0, 0}, // Textbox
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34348, -1, 7, 7, 3, "P", 0, 0, 0, 0}, // Graphic Settings
    {E::panel | E::endMarker, 33384, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Insert
    {E::panel, 33385, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Structure
    {E::button, 34358, -1, 8, 8, 3, "G", 0, 0, 0, 0}, // Group
    {E::button, 34359, -1, 9, 9, 3, "U", 0, 0, 0, 0}, // Ungroup
    {E::panel | E::endMarker, 33385, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Structure
    {E::panel, 33386, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Delete
    {E::button, 34151, -1, 10, 10, 3, "DO", 0, 0, 0, 0}, // Delete
    {E::button, 34352, -1, 11, 11, 3, "DL", 0, 0, 0, 0}, // Delete Layer
    {E::button, 34353, -1, 12, 12, 3, "DA", 0, 0, 0, 0}, // Delete All Layers
    {E::panel | E::endMarker, 33386, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Delete
    {E::panel, 33387, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Inheritance
    {E::button, 34367, -1, 13, 13, 3, "I", 0, 0, 0, 0}, // Inherit Vector Graphics
    {E::panel | E::endMarker, 33387, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Inheritance
    {E::category | E::endMarker, 33380, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Vector Graphics
    {E::category, 33390, -1, 234, 235, 0, "3E", 2, 0, 0, 0}, // Edit
    {E::panel, 33391, -1, 0, -1, 0, "", 0, 0, 0, 0}, // File
    {E::button, 35138, -1, 0, 0, 3, "I", 0, 0, 0, 0}, // Import Graphics
    {E::button, 35156, -1, 1, -1, 1, "XG", 0, 0, 0, 0}, // Exchange Graphics
    {E::buttonWithSubItems, 33392, -1, 2, -1, 1, "XE", 0, 0, 0, 0}, // Export Scene
    {E::button, 35140, -1, 3, 3, 3, "G", 0, 0, 0, 0}, // Export Graphics
    {E::button, 35139, -1, 4, 4, 3, "O", 0, 0, 0, 0}, // Export Object
    {E::button, 35427, -1, 5, 5, 3, "B", 0, 0, 0, 0}, // Export Bitmap
    {E::buttonWithSubItems | E::endMarker, 33392, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Export Scene
    {E::buttonWithSubItems, 57607, 33382, 6, -1, 1, "P", 0, 0, 0, 0}, // Print Scene
    {E::button, 57609, 33388, 7, 7, 3, "V", 0, 0, 0, 0}, // Print Preview
    {E::buttonWithSubItems | E::endMarker, 57607, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Print Scene
    {E::panel | E::endMarker, 33391, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end File
    {E::panel, 33393, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Structure
    {E::button, 35421, -1, 8, 8, 3, "GS", 0, 0, 0, 0}, // Graphic Structure
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35034, -1, 9, 9, 3, "O", 0, 0, 0, 0}, // Optimize Graphic
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35030, -1, 10, 10, 3, "GR", 0, 0, 0, 0}, // Group
    {E::button, 35031, -1, 11, 11, 3, "UG", 0, 0, 0, 0}, // Ungroup
    {E::panel | E::endMarker, 33393, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Structure
    {E::panel, 33394, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Insert Shape
    {E::quickStepsGallery, 33949, 33398, -1, -1, 0, "P", 255, 2, 2, 0}, // Shapes
    {E::quickStep, 35098, -1, 12, -1, 1, "CU", 0, 0, 0, 0}, // Cuboid
    {E::quickStep, 35094, -1, 13, -1, 1, "CY", 0, 0, 0, 0}, // Cylinder
    {E::quickStep, 35096, -1, 14, -1, 1, "FR", 0, 0, 0, 0}, // Cone Frustum
    {E::quickStep, 35095, -1, 15, -1, 1, "SP", 0, 0, 0, 0}, // Sphere
    {E::quickStep, 35150, -1, 16, -1, 1, "FA", 0, 0, 0, 0}, // Plate
    {E::quickStep, 35318, -1, 17, -1, 1, "TP", 0, 0, 0, 0}, // Textured Plate
    {E::quickStep, 35097, -1, 18, -1, 1, "TX", 0, 0, 0, 0}, // Text
    {E::quickStep, 35151, -1, 19, -1, 1, "BX", 0, 0, 0, 0}, // Box
    {E::quickStep, 35147, -1, 20, -1, 1, "BA", 0, 0, 0, 0}, // Barred Area
    {E::quickStep, 35152, -1, 21, -1, 1, "FE", 0, 0, 0, 0}, // Fence
    {E::quickStep, 35153, -1, 22, -1, 1, "RA", 0, 0, 0, 0}, // Rack
    {E::quickStep, 35099, -1, 23, -1, 1, "ST", 0, 0, 0, 0}, // Stairs
    {E::quickStep, 35149, -1, 24, -1, 1, "FW", 0, 0, 0, 0}, // Factory Walls
    {E::quickStepsGallery | E::endMarker, 33949, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Shapes
    {E::panel | E::endMarker, 33394, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Insert Shape
    {E::panel, 33395, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Create Object
    {E::button, 35032, -1, 25, 25, 3, "CV", 0, 0, 0, 0}, // Animatable Object
    {E::button, 35033, -1, 26, 26, 3, "CO", 0, 0, 0, 0}, // Simulation Object
    {E::panel | E::endMarker, 33395, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Create Object
    {E::panel, 33396, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Miscellaneous
    {E::button, 35029, -1, 27, 27, 3, "AG", 0, 0, 0, 0}, // Align to Grid
    {E::panel | E::endMarker, 33396, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Miscellaneous
    {E::panel, 33397, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Options
    {E::button, 35113, -1, 28, 28, 3, "SG", 0, 0, 0, 0}, // Snap to Grid
    {E::button, 35115, -1, 29, 29, 3, "SO", 0, 0, 0, 0}, // Snap to Objects
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34209, -1, 30, 30, 3, "L", 0, 0, 0, 0}, // Lock Structure
    {E::panel | E::endMarker, 33397, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Options
    {E::panel, 33399, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Plugins
    {E::buttonWithSubItems, 33389, -1, 31, 31, 3, "ED", 0, 0, 0, 0}, // edddison
    {E::button, 35116, -1, 32, 32, 3, "EE", 0, 0, 0, 0}, // Start/Stop edddison
    {E::button, 35117, -1, 33, 33, 3, "EB", 0, 0, 0, 0}, // Define Bounding Box
    {E::button, 35118, -1, 34, 34, 3, "EM", 0, 0, 0, 0}, // Add Marked Objects
    {E::button, 35119, -1, 35, 35, 3, "ES", 0, 0, 0, 0}, // Add Selected Objects
    {E::button, 35120, -1, 36, 36, 3, "EC", 0, 0, 0, 0}, // Remove All Objects
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35121, -1, 37, 37, 3, "EV", 0, 0, 0, 0}, // Visit edddison
    {E::buttonWithSubItems | E::endMarker, 33389, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end edddison
    {E::panel | E::endMarker, 33399, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Plugins
    {E::category | E::endMarker, 33390, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Edit
    {E::category, 33400, -1, 232, 233, 0, "3V", 2, 0, 0, 0}, // View
    {E::panel, 33403, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Scene
    {E::button, 35128, -1, -1, 0, 2, "ZA", 0, 0, 0, 0}, // View All
    {E::button, 35060, -1, -1, 1, 2, "ZO", 0, 0, 0, 0}, // Zoom to Objects
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35146, -1, 2, -1, 1, "LF", 0, 0, 0, 0}, // Left
    {E::button, 35145, -1, 3, -1, 1, "FT", 0, 0, 0, 0}, // Front
    {E::button, 35144, -1, 4, -1, 1, "TP", 0, 0, 0, 0}, // Top
    {E::button, 35239, -1, 5, -1, 1, "RT", 0, 0, 0, 0}, // Right
    {E::button, 35238, -1, 6, -1, 1, "BK", 0, 0, 0, 0}, // Back
    {E::button, 35179, -1, 7, -1, 1, "BO", 0, 0, 0, 0}, // Bottom
    {E::panel | E::endMarker, 33403, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Scene
    {E::panel, 33406, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Grid
    {E::button, 35058, -1, 8, 8, 3, "GT", 0, 0, 0, 0}, // Transform
    {E::button, 35093, -1, 9, 9, 3, "GS", 0, 0, 0, 0}, // Settings
    {E::panel | E::endMarker, 33406, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Grid
    {E::panel, 33404, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Camera
    {E::button, 35137, -1, 10, 10, 3, "M", 0, 0, 0, 0}, // Marks
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35101, -1, 11, -1, 1, "CA", 0, 0, 0, 0}, // Attach
    {E::button, 35102, -1, 12, -1, 1, "CD", 0, 0, 0, 0}, // Detach
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35141, -1, 13, -1, 1, "CP", 0, 0, 0, 0}, // Add
    {E::button, 35142, -1, 14, -1, 1, "CN", 0, 0, 0, 0}, // Animate
    {E::panel | E::endMarker, 33404, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Camera
    {E::panel, 33407, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Options
    {E::button, 35048, -1, -1, 15, 2, "OL", 0, 0, 0, 0}, // Planning View
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithSubItems, 35049, 33303, 16, 16, 3, "ON", 0, 0, 0, 0}, // Names
    {E::button, 35050, -1, 17, 17, 3, "L", 0, 0, 0, 0}, // Labels
    {E::buttonWithSubItems | E::endMarker, 35049, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Names
    {E::button, 35051, -1, 18, 18, 3, "OC", 0, 0, 0, 0}, // Connections
    {E::button, 35052, -1, 19, 19, 3, "OG", 0, 0, 0, 0}, // Grid
    {E::button, 35056, -1, 20, -1, 1, "OR", 0, 0, 0, 0}, // External Graphic Groups
    {E::button, 35053, -1, 21, -1, 1, "OP", 0, 0, 0, 0}, // Point Clouds
    {E::button, 35054, -1, 22, -1, 1, "OS", 0, 0, 0, 0}, // Shadows
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35055, -1, 23, 23, 3, "OI", 0, 0, 0, 0}, // Inherit Options
    {E::panel | E::endMarker, 33407, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Options
    {E::panel, 33401, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Temporary Options
    {E::button, 35044, -1, 24, -1, 1, "HO", 0, 0, 0, 0}, // Hide Object
    {E::button, 35321, -1, 25, -1, 1, "UO", 0, 0, 0, 0}, // Unhide Objects
    {E::button, 35036, -1, 26, -1, 1, "WF", 0, 0, 0, 0}, // Wireframes
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35037, -1, 27, 27, 3, "OB", 0, 0, 0, 0}, // Obstacles
    {E::panel | E::endMarker, 33401, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Temporary Options
    {E::category | E::endMarker, 33400, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end View
    {E::category, 33410, -1, 236, 237, 0, "3X", 2, 0, 0, 0}, // Video
    {E::panel, 33413, -1, 0, -1, 0, "", 0, 0, 0, 0}, // (blank caption)
    {E::button, 35134, -1, -1, 0, 2, "S", 0, 0, 0, 0}, // Settings
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 35131, -1, -1, 1, 2, "R", 0, 0, 0, 0}, // Record
    {E::button, 35132, -1, -1, 2, 2, "E", 0, 0, 0, 0}, // Finish
    {E::button, 35130, -1, 3, 3, 3, "A", 0, 0, 0, 0}, // Pause
    {E::button, 35133, -1, 4, 4, 3, "C", 0, 0, 0, 0}, // Cancel
    {E::button, 35129, -1, 5, 5, 3, "P", 0, 0, 0, 0}, // Play
    {E::panel | E::endMarker, 33413, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end (blank caption)
    {E::category | E::endMarker, 33410, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Video
    {E::category, 33430, -1, 240, 241, 0, "ME", 3, 0, 0, 0}, // Edit
    {E::panel, 33432, -1, 0, -1, 0, "", 0, 0, 0, 0}, // File
    {E::button, 34221, -1, 0, -1, 1, "IM", 0, 0, 0, 0}, // Import
    {E::button, 34242, -1, 1, -1, 1, "E", 0, 0, 0, 0}, // Export
    {E::button, 34243, -1, 2, -1, 1, "P", 0, 0, 0, 0}, // Print
    {E::panel | E::endMarker, 33432, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end File
    {E::panel, 33440, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Find
    {E::button, 34231, -1, 3, 3, 3, "FF", 0, 0, 0, 0}, // Find
    {E::button, 34251, -1, 4, 4, 3, "FR", 0, 0, 0, 0}, // Replace
    {E::button, 34232, -1, 5, 5, 3, "FP", 0, 0, 0, 0}, // Previous
    {E::button, 34253, -1, 6, 6, 3, "FN", 0, 0, 0, 0}, // Next
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34252, -1, 7, 7, 3, "FI", 0, 0, 0, 0}, // Incremental Search
    {E::panel | E::endMarker, 33440, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Find
    {E::panel, 33434, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Edit
    {E::button, 34229, -1, 8, 8, 3, "U", 0, 0, 0, 0}, // Undo
    {E::button, 34230, -1, 9, 9, 3, "R", 0, 0, 0, 0}, // Redo
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34250, -1, 10, 10, 3, "CO", 0, 0, 0, 0}, // Auto Complete
    {E::button, 1122, -1, 11, 11, 3, "TC", 0, 0, 0, 0}, // Toggle Comment
    {E::panel | E::endMarker, 33434, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Edit
    {E::panel, 33435, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Lines
    {E::button, 34248, -1, 12, -1, 1, "LR", 0, 0, 0, 0}, // Increase Indent
    {E::button, 34247, -1, 13, -1, 1, "LL", 0, 0, 0, 0}, // Decrease Indent
    {E::button, 34249, -1, 14, -1, 1, "LF", 0, 0, 0, 0}, // Reformat
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 1120, -1, 15, -1, 1, "LU", 0, 0, 0, 0}, // Move Up
    {E::button, 1121, -1, 16, -1, 1, "LO", 0, 0, 0, 0}, // Move Down
    {E::buttonWithSubItems, 33436, -1, 17, -1, 1, "LE", 0, 0, 0, 0}, // Lines
    {E::button, 1116, -1, 18, 18, 3, "P", 0, 0, 0, 0}, // Duplicate Line
    {E::button, 1117, -1, 19, 19, 3, "D", 0, 0, 0, 0}, // Delete Line
    {E::button, 1118, -1, 20, 20, 3, "C", 0, 0, 0, 0}, // Copy Line
    {E::button, 1119, -1, 21, 21, 3, "X", 0, 0, 0, 0}, // Cut Line
    {E::buttonWithSubItems | E::endMarker, 33436, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Lines
    {E::panel | E::endMarker, 33435, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Lines
    {E::panel, 33438, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Templates
    {E::button, 34341, -1, 22, 22, 3, "TT", 0, 0, 0, 0}, // Select Template
    {E::buttonWithSubItems, 33439, -1, 23, 23, 3, "TS", 0, 0, 0, 0}, // Control Structures
    {E::button, 34333, -1, 24, 24, 3, "I", 0, 0, 0, 0}, // if...end
    {E::button, 34334, -1, 25, 25, 3, "E", 0, 0, 0, 0}, // if...else...end
    {E::button, 34335, -1, 26, 26, 3, "S", 0, 0, 0, 0}, // if...elseif...end
    {E::button, 34336, -1, 27, 27, 3, "N", 0, 0, 0, 0}, // switch...case...end
    {E::button, 34337, -1, 28, 28, 3, "L", 0, 0, 0, 0}, // switch...case...else...end
    {E::button, 34338, -1, 29, 29, 3, "W", 0, 0, 0, 0}, // while...end
    {E::button, 34339, -1, 30, 30, 3, "R", 0, 0, 0, 0}, // repeat...until
    {E::button, 34340, -1, 31, 31, 3, "F", 0, 0, 0, 0}, // for...next
    {E::buttonWithSubItems | E::endMarker, 33439, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Control Structures
    {E::panel | E::endMarker, 33438, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Templates
    {E::panel, 33441, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Inheritance
    {E::button, 34240, -1, -1, 32, 2, "IH", 0, 0, 0, 0}, // Inherit
    {E::panel | E::endMarker, 33441, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Inheritance
    {E::panel, 33442, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Apply
    {E::button, 34241, -1, -1, 33, 2, "A", 0, 0, 0, 0}, // Apply Changes
    {E::panel | E::endMarker, 33442, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Apply
    {E::panel, 33443, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Help
    {E::button, 34272, -1, 34, 34, 3, "H", 0, 0, 0, 0}, // Help On Word
    {E::panel | E::endMarker, 33443, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Help
    {E::category | E::endMarker, 33430, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Edit
    {E::category, 33450, -1, 244, 245, 0, "MT", 3, 0, 0, 0}, // Tools
    {E::panel, 33461, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Run
    {E::button, 34239, -1, 0, 0, 3, "R", 0, 0, 0, 0}, // Run
    {E::button, 34238, -1, 1, 1, 3, "D", 0, 0, 0, 0}, // Debug
    {E::panel | E::endMarker, 33461, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Run
    {E::panel, 33451, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Bookmarks
    {E::button, 34234, -1, -1, 2, 2, "MT", 0, 0, 0, 0}, // Toggle Bookmark
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34235, -1, 3, 3, 3, "MC", 0, 0, 0, 0}, // Clear Bookmarks
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34236, -1, 4, -1, 1, "MP", 0, 0, 0, 0}, // Previous
    {E::button, 34237, -1, 5, -1, 1, "MN", 0, 0, 0, 0}, // Next
    {E::panel | E::endMarker, 33451, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Bookmarks
    {E::panel, 33463, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Breakpoints
    {E::button, 34261, -1, 6, 6, 3, "BC", 0, 0, 0, 0}, // Class Breakpoint
    {E::button, 34262, -1, 7, 7, 3, "BI", 0, 0, 0, 0}, // Instance Breakpoint
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34598, -1, 8, -1, 1, "BL", 0, 0, 0, 0}, // Delete Class Breakpoints
    {E::button, 34599, -1, 9, -1, 1, "BE", 0, 0, 0, 0}, // Delete Instance Breakpoints
    {E::button, 34602, -1, 10, -1, 1, "BA", 0, 0, 0, 0}, // Delete All Breakpoints
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34601, -1, 11, -1, 1, "BP", 0, 0, 0, 0}, // Previous
    {E::button, 34600, -1, 12, -1, 1, "BN", 0, 0, 0, 0}, // Next
    {E::panel | E::endMarker, 33463, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Breakpoints
    {E::panel, 33452, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Outlines
    {E::button, 34611, -1, 13, 13, 3, "OT", 0, 0, 0, 0}, // Toggle Outline
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34587, -1, 14, -1, 1, "OP", 0, 0, 0, 0}, // Previous
    {E::button, 34586, -1, 15, -1, 1, "ON", 0, 0, 0, 0}, // Next
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34584, -1, 16, -1, 1, "OA", 0, 0, 0, 0}, // Collapse All
    {E::button, 34582, -1, 17, -1, 1, "OX", 0, 0, 0, 0}, // Expand All
    {E::button, 34585, -1, 18, -1, 1, "OH", 0, 0, 0, 0}, // Hide/Unhide Text
    {E::panel | E::endMarker, 33452, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Outlines
    {E::panel, 33453, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Security
    {E::button, 34267, -1, 19, 19, 3, "SE", 0, 0, 0, 0}, // Encrypt
    {E::button, 34271, -1, 20, 20, 3, "SD", 0, 0, 0, 0}, // Decrypt
    {E::panel | E::endMarker, 33453, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Security
    {E::panel, 33454, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Options
    {E::button, 34259, -1, 21, 21, 3, "OY", 0, 0, 0, 0}, // New Syntax
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34260, -1, -1, 22, 2, "OS", 0, 0, 0, 0}, // Syntax Indentation
    {E::button, 34257, -1, -1, 23, 2, "OL", 0, 0, 0, 0}, // Line Numbers
    {E::buttonWithSubItems, 33455, -1, -1, 24, 2, "OO", 0, 0, 0, 0}, // View
    {E::button, 34399, -1, 25, 25, 3, "O", 0, 0, 0, 0}, // Show Outlining
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34001, -1, 26, 26, 3, "H", 0, 0, 0, 0}, // Highlight Current Line
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34233, -1, 27, 27, 3, "T", 0, 0, 0, 0}, // Show Completion Tooltip
    {E::button, 34273, -1, 28, 28, 3, "X", 0, 0, 0, 0}, // Tooltip Includes Type Info
    {E::buttonWithSubItems | E::endMarker, 33455, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end View
    {E::panel | E::endMarker, 33454, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Options
    {E::category | E::endMarker, 33450, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Tools
    {E::category, 33470, -1, 246, 247, 0, "LH", 4, 0, 0, 0}, // List
    {E::panel, 33471, -1, 0, -1, 0, "", 0, 0, 0, 0}, // File
    {E::button, 34108, -1, 0, -1, 1, "IM", 0, 0, 0, 0}, // Import
    {E::buttonWithSubItems, 33472, -1, 1, -1, 1, "X", 0, 0, 0, 0}, // Export
    {E::button, 34107, -1, 2, 2, 3, "T", 0, 0, 0, 0}, // Export Text File
    {E::button, 34109, -1, 3, 3, 3, "O", 0, 0, 0, 0}, // Export Object File
    {E::button, 34342, -1, 4, 4, 3, "E", 0, 0, 0, 0}, // Export Excel File
    {E::button, 34372, -1, 5, 5, 3, "X", 0, 0, 0, 0}, // Export XML File
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34110, -1, 6, 6, 3, "F", 0, 0, 0, 0}, // Text File Format
    {E::buttonWithSubItems | E::endMarker, 33472, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Export
    {E::buttonWithSubItems, 34111, 33473, 7, -1, 1, "P", 0, 0, 0, 0}, // Print
    {E::button, 34112, -1, 8, 8, 3, "S", 0, 0, 0, 0}, // Print Setup
    {E::buttonWithSubItems | E::endMarker, 34111, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Print
    {E::panel | E::endMarker, 33471, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end File
    {E::panel, 33474, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Find
    {E::button, 34360, -1, 9, 9, 3, "FF", 0, 0, 0, 0}, // Find
    {E::button, 34361, -1, 10, 10, 3, "FR", 0, 0, 0, 0}, // Replace
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34139, -1, 11, 11, 3, "G", 0, 0, 0, 0}, // Go To
    {E::panel | E::endMarker, 33474, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Find
    {E::panel, 33475, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Edit
    {E::button, 34120, -1, 12, 12, 3, "IR", 0, 0, 0, 0}, // Insert Row
    {E::button, 34121, -1, 13, 13, 3, "IC", 0, 0, 0, 0}, // Insert Column
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34375, -1, 14, 14, 3, "A", 0, 0, 0, 0}, // Sort Ascending
    {E::button, 34376, -1, 15, 15, 3, "D", 0, 0, 0, 0}, // Sort Descending
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34224, -1, 16, 16, 3, "FO", 0, 0, 0, 0}, // Formula
    {E::panel | E::endMarker, 33475, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Edit
    {E::panel, 33476, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Format
    {E::button, 34124, -1, 17, 17, 3, "FV", 0, 0, 0, 0}, // Column Index
    {E::button, 34126, -1, 18, 18, 3, "FH", 0, 0, 0, 0}, // Row Index
    {E::button, 34123, -1, 19, 19, 3, "FD", 0, 0, 0, 0}, // Edit Format
    {E::panel | E::endMarker, 33476, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Format
    {E::panel, 33477, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Inheritance
    {E::button, 34127, -1, 20, 20, 3, "IF", 0, 0, 0, 0}, // Inherit Format
    {E::button, 34128, -1, 21, 21, 3, "ID", 0, 0, 0, 0}, // Inherit Contents
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34129, -1, 22, 22, 3, "IO", 0, 0, 0, 0}, // Inherit Comment
    {E::panel | E::endMarker, 33477, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Inheritance
    {E::panel, 33478, -1, 0, -1, 0, "", 0, 0, 0, 0}, // View
    {E::button, 34122, -1, 23, 23, 3, "VE", 0, 0, 0, 0}, // Recompute Formulas
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34135, -1, 24, 24, 3, "VC", 0, 0, 0, 0}, // Comment
    {E::button, 34137, -1, 25, 25, 3, "VD", 0, 0, 0, 0}, // Data Type
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34138, -1, 26, 26, 3, "VV", 0, 0, 0, 0}, // Highlight Empty Cells
    {E::panel | E::endMarker, 33478, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end View
    {E::panel, 33479, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Tools
    {E::button, 34329, -1, 27, 27, 3, "OO", 0, 0, 0, 0}, // Open Object
    {E::panel | E::endMarker, 33479, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Tools
    {E::category | E::endMarker, 33470, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end List
    {E::category, 33491, -1, 248, 249, 0, "IE", 5, 0, 0, 0}, // Edit
    {E::panel, 33492, -1, 0, -1, 0, "", 0, 0, 0, 0}, // File
    {E::button, 34309, -1, 0, -1, 1, "N", 0, 0, 0, 0}, // New
    {E::buttonWithSubItems, 33493, -1, 1, -1, 1, "IM", 0, 0, 0, 0}, // Import
    {E::button, 34277, -1, 2, 2, 3, "B", 0, 0, 0, 0}, // Import Bitmap File
    {E::button, 34362, -1, 3, 3, 3, "I", 0, 0, 0, 0}, // Import Icon Resource
    {E::buttonWithSubItems | E::endMarker, 33493, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Import
    {E::button, 34300, -1, 4, -1, 1, "E", 0, 0, 0, 0}, // Export
    {E::panel | E::endMarker, 33492, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end File
    {E::panel, 33481, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Go To
    {E::button, 34308, -1, 5, 5, 3, "GO", 0, 0, 0, 0}, // Overview
    {E::panel | E::endMarker, 33481, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Go To
    {E::panel, 33482, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Zoom
    {E::button, 34281, -1, 6, 6, 3, "ZI", 0, 0, 0, 0}, // Zoom In
    {E::button, 34282, -1, 7, 7, 3, "ZO", 0, 0, 0, 0}, // Zoom Out
    {E::panel | E::endMarker, 33482, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Zoom
    {E::panel, 33494, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Actions
    {E::button, 34313, -1, 8, 8, 3, "DC", 0, 0, 0, 0}, // Drawing Color
    {E::button, 34294, -1, 9, 9, 3, "PC", 0, 0, 0, 0}, // Pick Color
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34287, -1, 10, 10, 3, "FH", 0, 0, 0, 0}, // Freehand
    {E::button, 34288, -1, 11, 11, 3, "L", 0, 0, 0, 0}, // Line
    {E::button, 34289, -1, 12, 12, 3, "PL", 0, 0, 0, 0}, // Polyline
    {E::button, 34290, -1, 13, 13, 3, "CI", 0, 0, 0, 0}, // Ellipse
    {E::button, 34291, -1, 14, 14, 3, "RE", 0, 0, 0, 0}, // Rectangle
    {E::button, 34292, -1, 15, 15, 3, "B", 0, 0, 0, 0}, // Filled Rectangle
    {E::button, 34293, -1, 16, 16, 3, "FA", 0, 0, 0, 0}, // Fill Area
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34285, -1, 17, -1, 1, "CA", 0, 0, 0, 0}, // Copy/Paste Area
    {E::button, 34306, -1, 18, -1, 1, "PA", 0, 0, 0, 0}, // Paste Area
    {E::button, 34314, -1, 19, -1, 1, "RC", 0, 0, 0, 0}, // Replace Color
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::buttonWithSubItems, 34295, 34295, 20, 20, 3, "RP", 0, 0, 0, 0}, // Reference Point
    {E::button, 34295, -1, 21, 21, 3, "R", 0, 0, 0, 0}, // Reference Point
    {E::button, 34469, -1, 22, 22, 3, "C", 0, 0, 0, 0}, // Calculate Reference Point
    {E::buttonWithSubItems | E::endMarker, 34295, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Reference Point
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 33231, -1, -1, 23, 2, "DI", 0, 0, 0, 0}, // Delete
    {E::panel | E::endMarker, 33494, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Actions
    {E::panel, 33495, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Settings
    {E::button, 34310, -1, 24, 24, 3, "SZ", 0, 0, 0, 0}, // Size
    {E::button, 34311, -1, 25, 25, 3, "T", 0, 0, 0, 0}, // Transparent
    {E::panel | E::endMarker, 33495, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Settings
    {E::panel, 33496, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Inheritance
    {E::button, 34573, -1, 26, 26, 3, "IH", 0, 0, 0, 0}, // Inherit
    {E::panel | E::endMarker, 33496, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Inheritance
    {E::panel, 33483, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Apply
    {E::button, 34279, -1, -1, 27, 2, "A", 0, 0, 0, 0}, // Apply Changes
    {E::panel | E::endMarker, 33483, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Apply
    {E::category | E::endMarker, 33491, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Edit
    {E::category, 33500, -1, 250, 251, 0, "IA", 5, 0, 0, 0}, // Animation
    {E::panel, 33481, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Go To
    {E::button, 34308, -1, 0, 0, 3, "GO", 0, 0, 0, 0}, // Overview
    {E::panel | E::endMarker, 33481, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Go To
    {E::panel, 33482, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Zoom
    {E::button, 34281, -1, 1, 1, 3, "ZI", 0, 0, 0, 0}, // Zoom In
    {E::button, 34282, -1, 2, 2, 3, "ZO", 0, 0, 0, 0}, // Zoom Out
    {E::panel | E::endMarker, 33482, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Zoom
    {E::panel, 33503, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Edit
    {E::button, 34274, -1, 3, 3, 3, "PT", 0, 0, 0, 0}, // Point
    {E::button, 34275, -1, 4, 4, 3, "LN", 0, 0, 0, 0}, // Line
    {E::button, 34276, -1, 5, 5, 3, "PL", 0, 0, 0, 0}, // Polyline
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34297, -1, 6, 6, 3, "M", 0, 0, 0, 0}, // Move
    {E::button, 34298, -1, 7, 7, 3, "D", 0, 0, 0, 0}, // Delete All
    {E::separator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // |
    {E::button, 34296, -1, 8, 8, 3, "LK", 0, 0, 0, 0}, // Link
    {E::panel | E::endMarker, 33503, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Edit
    {E::panel, 33495, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Settings
    {E::button, 34317, -1, 9, 9, 3, "N", 0, 0, 0, 0}, // Animation Events
    {E::panel | E::endMarker, 33495, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Settings
    {E::panel, 33506, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Options
    {E::button, 34307, -1, 10, 10, 3, "SN", 0, 0, 0, 0}, // Animation Numbers
    {E::panel | E::endMarker, 33506, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Options
    {E::panel, 33504, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Inheritance
    {E::button, 34315, -1, 11, 11, 3, "IH", 0, 0, 0, 0}, // Inherit
    {E::panel | E::endMarker, 33504, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Inheritance
    {E::panel, 33483, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Apply
    {E::button, 34279, -1, -1, 12, 2, "A", 0, 0, 0, 0}, // Apply Changes
    {E::panel | E::endMarker, 33483, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Apply
    {E::category | E::endMarker, 33500, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Animation
    {E::category, 33510, -1, 252, 253, 0, "IG", 5, 0, 0, 0}, // General
    {E::panel, 33481, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Go To
    {E::button, 34308, -1, 0, 0, 3, "GO", 0, 0, 0, 0}, // Overview
    {E::panel | E::endMarker, 33481, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Go To
    {E::panel, 33511, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Object
    {E::buttonWithSubItems, 33512, -1, 1, 1, 3, "R", 0, 0, 0, 0}, // Rotation Center
    {E::button, 34363, -1, 2, 2, 3, "C", 0, 0, 0, 0}, // Rotate around Reference Point
    {E::button, 34364, -1, 3, 3, 3, "I", 0, 0, 0, 0}, // Inherit
    {E::buttonWithSubItems | E::endMarker, 33512, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Rotation Center
    {E::buttonWithSubItems, 33513, -1, 4, 4, 3, "O", 0, 0, 0, 0}, // Orientation of MUs
    {E::button, 34365, -1, 5, 5, 3, "R", 0, 0, 0, 0}, // Same as the Object
    {E::button, 34366, -1, 6, 6, 3, "I", 0, 0, 0, 0}, // Inherit
    {E::buttonWithSubItems | E::endMarker, 33513, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Orientation of MUs
    {E::buttonWithSubItems, 33514, -1, 7, 7, 3, "SI", 0, 0, 0, 0}, // State Icons / LEDs
    {E::button, 34312, -1, 8, 8, 3, "S", 0, 0, 0, 0}, // Use State Icons
    {E::button, 34258, -1, 9, 9, 3, "L", 0, 0, 0, 0}, // Use LEDs
    {E::button, 34319, -1, 10, 10, 3, "I", 0, 0, 0, 0}, // Inherit
    {E::buttonWithSubItems | E::endMarker, 33514, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end State Icons / LEDs
    {E::panel | E::endMarker, 33511, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Object
    {E::panel, 33515, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Miscellaneous
    {E::button, 34318, -1, 11, 11, 3, "L", 0, 0, 0, 0}, // Clipart
    {E::panel | E::endMarker, 33515, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Miscellaneous
    {E::panel, 33483, -1, 0, -1, 0, "", 0, 0, 0, 0}, // Apply
    {E::button, 34279, -1, -1, 12, 2, "A", 0, 0, 0, 0}, // Apply Changes
    {E::panel | E::endMarker, 33483, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end Apply
    {E::category | E::endMarker, 33510, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end General
    {E::terminator, 0, -1, -1, -1, 0, "", 0, 0, 0, 0}, // end of the table
};
// clang-format on

} // namespace

std::span<const RibbonLayoutEntry> RibbonLayoutTable::entries() {
    return rows;
}
