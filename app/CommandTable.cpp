/*
 * Turns one static table into the main window's QActions and lays them out in menus and toolbars.
 * The constructor makes one action per row, in table order, with text, tips, shortcuts, an icon
 * and an optional exclusive group. It connects triggered to the handler object's slot of the row's
 * handler name, found through Qt's meta-object; rows without such a slot stay disabled. Actions
 * are then found by object name. BuildMenuBar must run before BuildToolbars, which adds toolbar
 * toggles to the menu it stored. The event filter and ReleaseClashingShortcuts keep the table's
 * shortcuts ahead of an editor's own.
 */
#include "app/CommandTable.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMetaObject>
#include <QSet>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Every command of the program, in the order of the main window's action list.
const QList<TCommandSpec> kTable = {
    {"FileNewAction", "File", "&New", "Ctrl+N", "New|Create a new document", "FileNewExecute", false, false, 0, false, false},
    {"FileNewTemplateAction", "File", "New From Template...", "", "New from template|Create a new document by using a template", "FileNewFromTemplateExecute", false, false, 0, false, false},
    {"FileOpenAction", "File", "&Open...", "Ctrl+O", "Open|Open an existing document", "FileOpenExecute", false, false, 0, false, false},
    {"FileSaveAction", "File", "&Save", "Ctrl+S", "Save|Save the current document", "FileSaveExecute", false, false, 0, false, false},
    {"FileSaveAsAction", "File", "Save &As...", "F12", "Save As|Save the current document under another name", "FileSaveAsExecute", false, false, 0, false, false},
    {"FileSaveAllAction", "File", "Sa&ve All", "", "Save All|Save all the currently open documents", "FileSaveAllExecute", false, false, 0, false, false},
    {"FileCloseAction", "File", "&Close", "Ctrl+F4", "Close|Close the current document", "FileCloseExecute", false, false, 0, false, false},
    {"FileCloseAllAction", "File", "Clos&e All", "", "Close All|Close all the currently open documents", "FileCloseAllExecute", false, false, 0, false, false},
    {"FilePageSetupAction", "File", "Page Setup", "", "Page Setup|Setup the margins, etc, of the printed pages", "FilePageSetupExecute", false, false, 0, false, false},
    {"FilePrinterSetupAction", "File", "Printer Set&up...", "", "Printer Setup|Setup the printer", "FilePrinterSetupExecute", false, false, 0, false, false},
    {"FilePrintPreviewAction", "File", "Print P&review...", "", "Print Preview|Preview the current document as it will be printed", "FilePrintPreviewExecute", false, false, 0, false, false},
    {"FilePrintQuickAction", "File", "&Print", "", "Print|Quick print the current document", "-", false, false, 0, false, false},
    {"FilePrintAdvancedAction", "File", "&Print...", "Ctrl+P", "Print|Print the current document", "-", false, false, 0, false, false},
    {"FileExitAction", "File", "E&xit", "Alt+F4", "Exit|Exit Tarnwick", "FileExitExecute", false, false, 0, false, false},
    {"CaseUpperAction", "Convert Case", "To &Uppercase", "", "Convert To Uppercase|Convert the HTML tags to capital letters", "ConvertCaseToUppercaseExecute", false, false, 0, false, false},
    {"CaseLowerAction", "Convert Case", "To &Lowercase", "", "Convert To Lowercase|Convert the HTML tags to small letters", "ConverCaseToLowercaseExecute", false, false, 0, false, false},
    {"EditUndoAction", "Edit", "&Undo", "Ctrl+Z", "Undo|Undo the last edit", "EditUndoExecute", false, false, 0, false, false},
    {"EditRedoAction", "Edit", "&Redo", "Ctrl+Shift+Z", "Redo|Redo the last undo action", "EditRedoExecute", false, false, 0, false, false},
    {"EditCutAction", "Edit", "Cu&t", "Ctrl+X", "Cut|Cut the selected text to the clipboard", "EditCutExecute", false, false, 0, false, false},
    {"EditCopyAction", "Edit", "&Copy", "Ctrl+C", "Copy|Copy the selected text to the clipboard", "EditCopyExecute", false, false, 0, false, false},
    {"EditPasteAction", "Edit", "&Paste", "Ctrl+V", "Paste|Paste the current clipboard contents into the current document (text only)", "EditPasteExecute", false, false, 0, false, false},
    {"EditDeleteAction", "Edit", "&Delete", "Ctrl+D", "Delete|Delete the currently selected text", "EditDeleteExecute", false, false, 0, false, false},
    {"EditSelectAllAction", "Edit", "&Select All", "Ctrl+A", "Select All|Select all the text in the current document", "EditSelectAllExecute", false, false, 0, false, false},
    {"FormatFontAction", "Format", "&Font..", "", "Font|Choose a font", "FormatFontExecute", false, false, 0, false, false},
    {"FormatBoldAction", "Format", "&Bold", "Ctrl+B", "Bold|Bold text", "FormatBoldExecute", false, false, 0, false, false},
    {"FormatItalicsAction", "Format", "&Italics", "Ctrl+I", "Italic|Italic text", "FormatItalicsExecute", false, false, 0, false, false},
    {"FormatUnderlineAction", "Format", "&Underline", "Ctrl+U", "Underline|Underlined text", "FormatUnderlineExecute", false, false, 0, false, false},
    {"FormatStrikethroughAction", "Format", "&Strikethrough", "", "Strikethrough|Strikethrough text", "FormatStrikethroughExecute", false, false, 0, false, false},
    {"FormatSuperscriptAction", "Format", "Su&perscript", "", "Superscript|Superscript text", "FormatSuperscriptExecute", false, false, 0, false, false},
    {"FormatSubscriptAction", "Format", "Subscrip&t", "", "Subscript|Subscript text", "FormatSubscriptExecute", false, false, 0, false, false},
    {"FormatAlignLeftAction", "Format", "Align &Left", "Ctrl+L", "Align Left|Align text to the left", "FormatAlignLeftExecute", false, false, 0, false, false},
    {"FormatAlignCenterAction", "Format", "Align &Center", "Ctrl+E", "Align Center|Center the text", "FormatAlignCenterExecute", false, false, 0, false, false},
    {"FormatAlignRightAction", "Format", "Align &Right", "Ctrl+R", "Align Right|Align text to the right", "FormatAlignRightExecute", false, false, 0, false, false},
    {"FormatJustifyAction", "Format", "&Justify", "Ctrl+J", "Justify|Justify the text", "FormatJustifyExecute", false, false, 0, false, false},
    {"TextHeading1Action", "Formatted Text", "Heading &1", "", "Heading 1|Set the text to the biggest heading", "FormattedTextHeading1Execute", false, false, 0, false, false},
    {"TextHeading2Action", "Formatted Text", "Heading &2", "", "Heading 2|Set the text to a very big heading", "FormattedTextHeading2Execute", false, false, 0, false, false},
    {"TextHeading3Action", "Formatted Text", "Heading &3", "", "Heading 3|Set the text to a big heading", "FormattedTextHeading3Execute", false, false, 0, false, false},
    {"TextHeading4Action", "Formatted Text", "Heading &4", "", "Heading 4|Set the text to a medium-sized heading", "FormattedTextHeading4Execute", false, false, 0, false, false},
    {"TextHeading5Action", "Formatted Text", "Heading &5", "", "Heading 5|Set the text to a small heading", "FormattedTextHeading5Execute", false, false, 0, false, false},
    {"TextHeading6Action", "Formatted Text", "Heading &6", "", "Heading 6|Set the text to the smallest heading", "FormattedTextHeading6Execute", false, false, 0, false, false},
    {"TextAddressAction", "Formatted Text", "&Address", "", "Address|Insert an address section", "FormattedTextAddressExecute", false, false, 0, false, false},
    {"TextBlockQuoteAction", "Formatted Text", "&Block Quote", "", "Block Quote|Insert a block quote section", "FormattedTextBlockQuoteExecute", false, false, 0, false, false},
    {"TextCitationAction", "Formatted Text", "&Citation", "", "Citation|Insert a citation section", "FormattedTextCitationExecute", false, false, 0, false, false},
    {"TextCodeAction", "Formatted Text", "C&ode", "", "Code|Insert a code section", "FormattedTextCodeExecute", false, false, 0, false, false},
    {"TextMarqueeAction", "Formatted Text", "&Marquee", "", "Marquee|Insert marquee text", "FormattedTextMarqueeExecute", false, false, 0, false, false},
    {"TextPreformattedAction", "Formatted Text", "&Preformatted Text", "", "Preformatted Text|Insert a preformatted text section", "FormattedTextPreformattedTextExecute", false, false, 0, false, false},
    {"TextTypewriterAction", "Formatted Text", "&Typewriter Text", "", "Typewriter Text|Insert a typewriter text section", "FormattedTextTypewriterTextExecute", false, false, 0, false, false},
    {"HelpContentsAction", "Help", "&Contents", "", "Contents|Help Contents", "-", false, false, 0, false, false},
    {"HelpTopicsAction", "Help", "Help &Topics", "", "Help Topics", "-", false, false, 0, false, false},
    {"HelpTipAction", "Help", "&Tip of the Day", "", "", "HelpTipActionExecute", false, false, 0, false, false},
    {"HelpCheckUpdateAction", "Help", "Check For &Update Online", "", "", "HelpCheckUpdateActionExecute", false, false, 0, false, false},
    {"HelpAboutAction", "Help", "&About...", "", "About|More about Tarnwick 3.0", "HelpAboutExecute", false, false, 0, false, false},
    {"InsertBreakAction", "Insert", "&Line Break", "Ctrl+Enter", "Line Break|Insert a line break", "InsertLineBreakExecute", false, false, 0, false, false},
    {"InsertListItemAction", "Insert", "List &Item", "Ctrl+Alt+L", "List Item|Insert a list item", "InsertListItemExecute", false, false, 0, false, false},
    {"InsertColorAction", "Insert", "&Color", "Ctrl+Alt+C", "Color|Insert a color code", "InsertColorExecute", false, false, 0, false, false},
    {"InsertCommentAction", "Insert", "C&omment", "", "Comment|Insert a comment", "InsertCommentExecute", false, false, 0, false, false},
    {"InsertTagAction", "Insert", "&Specific Tag", "", "Specific Tag|Insert a specific HTML tag", "InsertSpecificTagExecute", false, false, 0, false, false},
    {"ObjectsHyperlinkAction", "Objects", "&Hyperlink", "F6", "Hyperlink|Insert a hyperlink (anchor)", "ObjectsHyperlinkExecute", false, false, 0, false, false},
    {"ObjectsBookmarkAction", "Objects", "&Bookmark", "Ctrl+F6", "Bookmark|Insert a bookmark", "ObjectsBookmarkExecute", false, false, 0, false, false},
    {"ObjectsImageAction", "Objects", "&Image", "", "Image|Insert an image", "ObjectsImageExecute", false, false, 0, false, false},
    {"ObjectsMediaAction", "Objects", "&Media", "", "Media|Insert a media object", "ObjectsSoundExecute", false, false, 0, false, false},
    {"ObjectsLineAction", "Objects", "&Horizontal Line", "", "Horizontal Line|Insert a horizontal line", "ObjectsHorizontalLineExecute", false, false, 0, false, false},
    {"ObjectsMetaAction", "Objects", "&META Tag", "", "META Tag|Insert a META tag (document information)", "ObjectsMETATagExecute", false, false, 0, false, false},
    {"ObjectsAppletAction", "Objects", "&Java Applet", "", "Java Applet|Insert a Java(tm) Applet", "ObjectsJavaAppletExecute", false, false, 0, false, false},
    {"PageBasicAction", "Page Structure", "&Basic Tags", "F2", "Basic Tags|Insert the basic HTML tags", "PageStructureBasicTagsExecute", false, false, 0, false, false},
    {"PageBodyAction", "Page Structure", "B&ody Tags", "Ctrl+F2", "Body Tags|Insert the tags for the body of the HTML document", "PageStructureBODYTagsExecute", false, false, 0, false, false},
    {"PageFramesAction", "Page Structure", "&Frames", "Alt+F2", "Frames|Insert frames and framesets", "-", false, false, 0, false, false},
    {"PageDocTypeAction", "Page Structure", "&Document Type", "", "Document Type|Insert a document type tag", "PageStructureDocumentTypeExecute", false, false, 0, false, false},
    {"PageBaseFontAction", "Page Structure", "B&ase Font", "", "Base Font|Insert the base font specifying tag", "-", false, false, 0, false, false},
    {"PageBgSoundAction", "Page Structure", "Background &Sound", "", "Background Sound|Insert a background sound", "PageStructureBackgroundSoundExecute", false, false, 0, false, false},
    {"SearchFindAction", "Search", "&Find...", "Ctrl+F", "Find|Find text in the document", "-", false, false, 0, false, false},
    {"SearchReplaceAction", "Search", "&Replace...", "", "Replace|Replace text in the document with another text string", "-", false, false, 0, false, false},
    {"SearchAgainAction", "Search", "&Search Again", "F3", "Search Again|Resume the last search or search for the same text again", "-", false, false, 0, false, false},
    {"SearchGoToAction", "Search", "&Go To Line Number", "", "Go To Line Number|Go to a specific line number in the current document", "SearchGoToLineExecute", false, false, 0, false, false},
    {"SelectionNormalAction", "Selection Mode", "&Normal", "Ctrl+Shift+N", "Normal Selection|Normal selection mode", "SelectionModeNormalExecute", false, false, 1, true, true},
    {"SelectionColumnAction", "Selection Mode", "&Columns", "Ctrl+Shift+C", "Column Selection|Column selection mode, select columns and blocks rather than lines", "SelectionModeColumnsExecute", false, false, 1, true, false},
    {"SelectionLineAction", "Selection Mode", "&Lines", "Ctrl+Shift+L", "Line Selection|Line selection mode, select whole lines rather than parts", "SelectionModeLinesExecute", false, false, 1, true, false},
    {"SymbolsQuoteAction", "Symbols", "&Quote", "", "Quote|Insert the quote character code", "SymbolsQuoteExecute", false, false, 0, false, false},
    {"SymbolsAmpersandAction", "Symbols", "&Ampersand", "", "Ampersand|Insert the ampersand character code", "SymbolsAmpersandExecute", false, false, 0, false, false},
    {"SymbolsLessThanAction", "Symbols", "&Less Than", "", "Less Than|Insert the less than character code", "SymbolsLessThanExecute", false, false, 0, false, false},
    {"SymbolsGreaterThanAction", "Symbols", "&Greater Than", "", "Greater Than|Insert the greater than character code", "SymbolsGreaterThanExecute", false, false, 0, false, false},
    {"SymbolsPoundAction", "Symbols", "&Pound Sterling", "", "Pound Sterling|Insert the pound sterling character symbol", "SymbolsPoundSterlingExecute", false, false, 0, false, false},
    {"SymbolsCopyrightAction", "Symbols", "&Copyright", "", "Copyright|Insert the copyright character code", "SymbolsCopyrightExecute", false, false, 0, false, false},
    {"SymbolsTrademarkAction", "Symbols", "&Trademark", "", "Trademark|Insert the trademark character code", "SymbolsTrademarkExecute", false, false, 0, false, false},
    {"SymbolsRegisteredAction", "Symbols", "&Registered Trademark", "", "Registered Trademark|Insert the registered trademark character code", "SymbolsRegisteredTrademarkExecute", false, false, 0, false, false},
    {"SymbolsDegreeAction", "Symbols", "&Degree", "", "Degree|Insert the degree character code", "SymbolsDegreeExecute", false, false, 0, false, false},
    {"SymbolsPlusMinusAction", "Symbols", "Plus &Minus", "", "Plus Minus|Insert the plus minus character code", "SymbolsPlusMinusExecute", false, false, 0, false, false},
    {"SymbolsQuarterAction", "Symbols", "Q&uarter", "", "Quarter|Insert the quarter character code", "SymbolsQuarterExecute", false, false, 0, false, false},
    {"SymbolsHalfAction", "Symbols", "&Half", "", "Half|Insert the half character code", "SymbolsHalfExecute", false, false, 0, false, false},
    {"SymbolsThreeQuartersAction", "Symbols", "Thr&ee Quarters", "", "Three Quarters|Insert the three quarters character code", "SymbolsThreeQuartersExecute", false, false, 0, false, false},
    {"SymbolsNbspAction", "Symbols", "&Non-Breaking Space", "Shift+Space", "Non-breaking Space|Insert the non-breaking space code", "SymbolsNonBreakingSpaceExecute", false, false, 0, false, false},
    {"SymbolsOtherAction", "Symbols", "&Other Symbols...", "", "Symbols|Insert a character code from the list of symbols", "SymbolsOtherSymbolsExecute", false, false, 0, false, false},
    {"ToolsOptionsAction", "Tools", "&Options", "", "Options|Set the program options", "ToolsOptionsExecute", false, false, 0, false, false},
    {"ToolsConfigureAction", "Tools", "Configure &Tools", "", "Configure Tools|Configure the tools in the tools menu", "-", false, false, 0, false, false},
    {"ViewCSSAction", "View", "&CSS Syntax", "", "CSS Syntax|Change the syntax highlighting to CSS", "ViewCSSSyntaxExecute", false, false, 0, false, false},
    {"ViewHTMLAction", "View", "&HTML/XHTML Syntax", "", "HTML/XHTML Syntax|Change the syntax highlighting to HTML/XHTML", "ViewHTMLSyntaxExecute", false, false, 0, false, false},
    {"ViewJScriptAction", "View", "&JavaScript Syntax", "", "JavaScript Syntax|Change the syntax highlighting to JavaScript", "ViewJavaScriptSyntaxExecute", false, false, 0, false, false},
    {"ViewPerlAction", "View", "P&erl Syntax", "", "Perl Syntax|Change the syntax highlighting to Perl", "ViewPerlSyntaxExecute", false, false, 0, false, false},
    {"ViewPHPAction", "View", "&PHP Syntax", "", "PHP Syntax|Change the syntax highlighting to PHP", "ViewPHPSyntaxExecute", false, false, 0, false, false},
    {"ViewVBScriptAction", "View", "&VBScript Syntax", "", "VBScript Syntax|Change the syntax highlighting to VBScript", "ViewVBScriptSyntaxExecute", false, false, 0, false, false},
    {"ViewXMLAction", "View", "&XML Syntax", "", "XML Syntax|Change to syntax highlighiting to XML", "ViewXMLSyntaxExecute", false, false, 0, false, false},
    {"ViewInternalAction", "View", "Preview in &Internal Browser", "", "Preview in Internal Browser|Preview your current document in the internal browser", "ViewInternalBrowserExecute", false, false, 0, false, false},
    {"ViewExternalAction", "View", "Preview in &External Browser", "", "Preview in External Browser|Preview your document in the browser you specify", "-", false, false, 0, false, false},
    {"WindowCascadeAction", "Window", "&Cascade", "", "Cascade|Cascade the current windows", "WindowCascadeExecute", true, false, 0, false, false},
    {"WindowTileHorzAction", "Window", "Tile &Horizontally", "", "Tile Horizontally|Tile the current windows horizontally", "WindowTileHorzExecute", true, false, 0, false, false},
    {"WindowTileVertAction", "Window", "Tile &Vertically", "", "Tile Vertically|Tile the current windows vertically", "WindowTileVertExecute", true, false, 0, false, false},
    {"WindowMinimizeAction", "Window", "&Minimize All", "", "Minimize All|Minimize all the current windows", "WindowMinimizeAllExecute", true, false, 0, false, false},
    {"WindowArrangeAction", "Window", "&Arrange Icons", "", "Arrange Icons|Automatically arrange the icons of all the minimized windows", "WindowArrangeIconsExecute", true, false, 0, false, false},
    {"WizardsQuickPageAction", "Wizards", "&ZoruvAzoz Urozed", "Ctrl+Alt+N", "ZoruvAzoz Urozed|Run the ZoruvAzoz urozed version 2.0", "WizardsQuickPageActionExecute", false, false, 0, false, false},
    {"WizardsAutoScriptAction", "Wizards", "AutoScript Wizard", "", "Run the AutoScript Wizard", "-", false, true, 0, false, false},
    {"WizardsAutoFormAction", "Wizards", "AutoForm Wizard", "", "AutoForm Wizard|Run the AutoForm wizard", "-", false, false, 0, false, false},
    {"WizardsTableAction", "Wizards", "Table Wizard", "", "Table Wizard|Run the table wizard", "-", false, false, 0, false, false},
    {"WizardsListAction", "Wizards", "List Wizard", "", "List Wizard|Run the list wizard", "-", false, false, 0, false, false},
    {"WizardsScriptAction", "Wizards", "Script Editor", "", "Script Editor|Open the script editor", "-", false, false, 0, false, false},
    {"WizardsStylesheetAction", "Wizards", "Cascaded Stylesheets Editor", "", "Cascaded Stylesheets Editor|Open the cascaded stylesheets editor", "-", false, false, 0, false, false},
    {"WizardsFormAction", "Wizards", "Form Editor", "", "Form Editor|Open the form editor", "-", false, false, 0, false, false},
    {"TaskPanelCommonAction", "Task Panel", "Common Tasks", "", "", "TaskPanelCommonActionExecute", false, false, 0, false, false},
    {"TaskPanelWizardsAction", "Task Panel", "Wizards", "", "", "TaskPanelWizardsActionExecute", false, false, 0, false, false},
    {"TaskPanelEditorsAction", "Task Panel", "Editors", "", "", "TaskPanelEditorsActionExecute", false, false, 0, false, false},
    {"WizardsPHPClassAction", "Wizards", "PHP Class Wizard", "", "PHP Class Wizard|Run the PHP class wizard", "WizardsPHPClassActionExecute", false, false, 0, false, false},
    {"FTPConnectionsAction", "FTP", "&Connections...", "", "", "FTPConnectionsActionExecute", false, false, 0, false, false},
    {"FTPUploadAction", "FTP", "&Upload", "", "", "FTPUploadActionExecute", false, false, 0, false, false},
};

// Themed icons with a style fallback for the commonly used commands; the rest show their text.
struct TIconSpec {
  // Matched against the action's object name, which is the Name column of the command table.
  const char* Name;
  // Looked up first with QIcon::fromTheme, so the picture comes from the desktop icon theme when
  // it has one.
  const char* Theme;
  int Fallback;  // QStyle::StandardPixmap, or -1
};
// IconFor stops at the first row with the action's name. When neither the theme nor the style
// gives an icon, it moves on to the drawn glyphs, so actions in both tables, such as bold or cut,
// get their glyph only as a last resort.
const TIconSpec kIcons[] = {
    {"FileNewAction", "document-new", QStyle::SP_FileIcon},
    {"FileOpenAction", "document-open", QStyle::SP_DialogOpenButton},
    {"FileSaveAction", "document-save", QStyle::SP_DialogSaveButton},
    {"FileSaveAsAction", "document-save-as", -1},
    {"FileCloseAction", "document-close", QStyle::SP_DialogCloseButton},
    {"FilePrintQuickAction", "document-print", -1},
    {"FilePrintAdvancedAction", "document-print", -1},
    {"FilePrintPreviewAction", "document-print-preview", -1},
    {"FileExitAction", "application-exit", QStyle::SP_DialogCancelButton},
    {"EditUndoAction", "edit-undo", QStyle::SP_ArrowBack},
    {"EditRedoAction", "edit-redo", QStyle::SP_ArrowForward},
    {"EditCutAction", "edit-cut", -1},
    {"EditCopyAction", "edit-copy", -1},
    {"EditPasteAction", "edit-paste", -1},
    {"EditDeleteAction", "edit-delete", QStyle::SP_TrashIcon},
    {"FormatBoldAction", "format-text-bold", -1},
    {"FormatItalicsAction", "format-text-italic", -1},
    {"FormatUnderlineAction", "format-text-underline", -1},
    {"FormatStrikethroughAction", "format-text-strikethrough", -1},
    {"FormatAlignLeftAction", "format-justify-left", -1},
    {"FormatAlignCenterAction", "format-justify-center", -1},
    {"FormatAlignRightAction", "format-justify-right", -1},
    {"FormatJustifyAction", "format-justify-fill", -1},
    {"SearchFindAction", "edit-find", -1},
    {"SearchReplaceAction", "edit-find-replace", -1},
    {"SearchGoToAction", "go-jump", -1},
    {"ToolsOptionsAction", "preferences-system", -1},
    {"HelpContentsAction", "help-contents", QStyle::SP_DialogHelpButton},
    {"HelpAboutAction", "help-about", QStyle::SP_MessageBoxInformation},
    {"HelpCheckUpdateAction", "system-software-update", -1},
};

// Drawn pictures for the markup commands: a short glyph in a chosen style, or
// the four alignment pictures made of lines, two sheets (copy) and a board (paste).
struct TGlyph {
  // Matched against the action's object name; the first matching row is drawn.
  const char* Name;
  const char* Text;  // UTF-8; "|L", "|C", "|R", "|J" draw alignment lines
  // Bits combine: the italics row's 3 draws bold italic, underline's 5 bold underlined, and
  // strike-out's 9 bold struck through.
  int Style;         // 1 bold, 2 italic, 4 underline, 8 strike-out
  // A QColor built from a QRgb is opaque, so no alpha byte is needed.
  unsigned Color;    // 0xRRGGBB
};
// Consulted only after kIcons gave no icon. The copy and paste rows use the drawing codes K and P;
// the alignment rows use L, C, R and J.
const TGlyph kGlyphs[] = {
    {"FormatFontAction", "F", 1, 0x8B1A1A},
    {"FormatBoldAction", "B", 1, 0x000000},
    {"FormatItalicsAction", "I", 3, 0x000000},
    {"FormatUnderlineAction", "U", 5, 0x000000},
    {"FormatStrikethroughAction", "S", 9, 0x000000},
    {"FormatSuperscriptAction", "x\u00B2", 0, 0x000000},
    {"FormatSubscriptAction", "x\u2082", 0, 0x000000},
    {"FormatAlignLeftAction", "|L", 0, 0x202020},
    {"FormatAlignCenterAction", "|C", 0, 0x202020},
    {"FormatAlignRightAction", "|R", 0, 0x202020},
    {"FormatJustifyAction", "|J", 0, 0x202020},
    {"InsertBreakAction", "\u21B5", 1, 0x1F4E9A},
    {"InsertListItemAction", "\u2022", 1, 0x1F4E9A},
    {"InsertColorAction", "\u25A0", 0, 0xC0392B},
    {"InsertCommentAction", "!--", 1, 0x707070},
    {"InsertTagAction", "<>", 1, 0x1F4E9A},
    {"PageBasicAction", "<b>", 1, 0x6A1B9A},
    {"PageBodyAction", "bd", 1, 0x6A1B9A},
    {"PageFramesAction", "\u25A6", 0, 0x6A1B9A},
    {"PageDocTypeAction", "!D", 1, 0x6A1B9A},
    {"PageBaseFontAction", "Aa", 0, 0x6A1B9A},
    {"PageBgSoundAction", "\u266B", 0, 0x6A1B9A},
    {"ObjectsHyperlinkAction", "\u260D", 1, 0x1565C0},
    {"ObjectsBookmarkAction", "#", 1, 0x1565C0},
    {"ObjectsImageAction", "\u25A3", 0, 0x2E7D32},
    {"ObjectsMediaAction", "\u266A", 0, 0x2E7D32},
    {"ObjectsLineAction", "\u2014", 1, 0x424242},
    {"ObjectsMetaAction", "M", 1, 0x424242},
    {"ObjectsAppletAction", "J", 1, 0xB35C00},
    {"SymbolsOtherAction", "\u03A9", 0, 0x000000},
    {"TextTypewriterAction", "tt", 0, 0x000000},
    {"WizardsQuickPageAction", "\u2605", 0, 0xC77700},
    {"WizardsPHPClassAction", "php", 1, 0x4F5B93},
    {"EditCutAction", "\u2702", 0, 0x202020},
    {"EditCopyAction", "|K", 0, 0x202020},
    {"EditPasteAction", "|P", 0, 0x202020},
};

// Paints one glyph into a 20 by 20 transparent pixmap. Text starting with '|' is a drawing code
// whose second byte picks the picture: K and P draw shapes, and other letters draw alignment
// lines. All other text is drawn as characters centred in the square.
QIcon GlyphIcon(const TGlyph& g) {
  const int size = 20;
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color{QRgb(g.Color)};
  const QString text = QString::fromUtf8(g.Text);
  // kind is 0 for ordinary text, which sends it to the last branch.
  const char kind = text.startsWith(QLatin1Char('|')) ? g.Text[1] : 0;
  if (kind == 'K' || kind == 'P') {
    p.setPen(QPen(color, 1.2));
    // Copy: two white sheets, the second offset 4 pixels down and right so it overlaps the first.
    if (kind == 'K') {
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3.5, 2.5, 9, 11));
      p.drawRect(QRectF(7.5, 6.5, 9, 11));
    } else {
      // Paste: a brown board with a white sheet on it and a grey clip over its top edge.
      p.setBrush(QColor(0xC8, 0x9B, 0x5A));
      p.drawRect(QRectF(3.5, 3.5, 13, 14));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 6.5, 7, 9));
      p.setBrush(QColor(0x80, 0x80, 0x80));
      p.drawRect(QRectF(7.5, 1.5, 5, 3));
    }
  } else if (kind) {
    p.setPen(QPen(color, 1.6));
    // Four lines at y 4, 8, 12 and 16. Even rows are 14 wide and odd rows 9, unless justified.
    // Short lines start at x 3 for L, 5 for C (3 plus half the 5-pixel gap, rounded down) and 8
    // for R, so right-aligned lines all end at 17.
    for (int i = 0; i < 4; ++i) {
      const int y = 4 + i * 4;
      const int width = (kind == 'J' || i % 2 == 0) ? 14 : 9;
      int x = 3;
      if (kind == 'C')
        x = 3 + (14 - width) / 2;
      else if (kind == 'R')
        x = 17 - width;
      p.drawLine(x, y, x + width, y);
    }
  } else {
    QFont font = QApplication::font();
    // Text longer than two UTF-16 units, such as '!--' or 'php', gets the 9-pixel size so it fits;
    // 'x²' counts as two and keeps 15.
    font.setPixelSize(text.size() > 2 ? 9 : 15);
    // Each Style bit maps onto one font flag.
    font.setBold(g.Style & 1);
    font.setItalic(g.Style & 2);
    font.setUnderline(g.Style & 4);
    font.setStrikeOut(g.Style & 8);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
  }
  // Painting is finished before the pixmap is copied into the icon.
  p.end();
  return QIcon(pixmap);
}

// Returns the theme icon, then the style's standard icon when Fallback is not -1, then a drawn
// glyph. Otherwise it returns a null icon, and the constructor leaves the action without one, so
// it shows its text.
QIcon IconFor(const QString& name, QStyle* style) {
  for (const TIconSpec& row : kIcons) {
    if (name != QLatin1String(row.Name))
      continue;
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(row.Theme));
    // The style fallback needs both a style and a Fallback of 0 or more.
    if (icon.isNull() && row.Fallback >= 0 && style)
      icon = style->standardIcon(static_cast<QStyle::StandardPixmap>(row.Fallback));
    if (!icon.isNull())
      return icon;
    // Only the first row with this name is tried before moving on to the glyphs.
    break;
  }
  for (const TGlyph& g : kGlyphs)
    if (name == QLatin1String(g.Name))
      return GlyphIcon(g);
  return {};
}

// The index of the no-argument slot (or invokable method) `name` of obj, or -1.
int HandlerIndex(const QObject* obj, const QString& name) {
  // A '-' in the handler column marks a command with no handler, as do an empty name and a null
  // handler object; each gives -1.
  if (!obj || name.isEmpty() || name == QLatin1String("-"))
    return -1;
  const QMetaObject* meta = obj->metaObject();
  // Looks up 'Name()' after normalising, so only a zero-argument overload can match:
  // 'FileNewExecute' is searched as 'FileNewExecute()'.
  const int index = meta->indexOfMethod(QMetaObject::normalizedSignature((name + QLatin1String("()")).toLatin1().constData()));
  if (index < 0)
    return -1;
  const QMetaMethod::MethodType type = meta->method(index).methodType();
  // Signals are refused, leaving slots and invokable methods.
  return (type == QMetaMethod::Slot || type == QMetaMethod::Method) ? index : -1;
}

// Binds `action` to the slot `handler` of `handlers`; without such a slot the action is kept
// disabled for good. Returns whether the slot exists.
bool BindHandler(QObject* context, QAction* action, QObject* handlers, const QString& handler) {
  // Resolved once, at bind time; every later trigger reuses this index.
  const int index = HandlerIndex(handlers, handler);
  if (index < 0) {
    action->setEnabled(false);
    // Whatever enables a command without a handler, it goes straight back to disabled.
    QObject::connect(action, &QAction::changed, context, [action] {
      if (action->isEnabled())
        action->setEnabled(false);
    });
    return false;
  }
  // A guarded pointer: once the handler object is destroyed, triggering the action does nothing.
  QPointer<QObject> target(handlers);
  QObject::connect(action, &QAction::triggered, context, [target, index] {
    if (target)
      target->metaObject()->method(index).invoke(target.data(), Qt::DirectConnection);
  });
  return true;
}

// Caption is the menu item's text, Toolbar the object name of the bar it shows and hides, and
// ItemName the object name given to the item.
struct TToggleSpec {
  const char* Caption;
  const char* Toolbar;
  const char* ItemName;
};
// Row order is the order of items in the Toolbars menu, whatever order the bars are passed in.
const TToggleSpec kToolbarToggles[] = {
    {"&File", "FileToolbar", "ToolbarsFileItem"},
    {"&Edit", "EditToolbar", "ToolbarsEditItem"},
    {"&Help", "HelpToolbar", "ToolbarsHelpItem"},
    {"&Wizards", "WizardsToolbar", "ToolbarsWizardsItem"},
    {"&Page Structure", "PageToolbar", "ToolbarsPageItem"},
    {"For&mat", "FormatToolbar", "ToolbarsFormatItem"},
    {"&Objects", "ObjectsToolbar", "ToolbarsObjectsItem"},
    {"&Insert", "InsertToolbar", "ToolbarsInsertItem"},
};

// Item lists of the menus and toolbars; "-" is a separator.
using TNames = QList<const char*>;
// Shared by the Page Structure submenu and the Page toolbar, so a change here changes both.
const TNames kPageStructureItems = {"PageBasicAction", "PageBodyAction", "PageFramesAction", "-",
                                    "PageDocTypeAction", "PageBaseFontAction", "PageBgSoundAction"};
// Shared by the Objects submenu and the Objects toolbar.
const TNames kObjectsItems = {"ObjectsHyperlinkAction", "ObjectsBookmarkAction", "ObjectsImageAction", "ObjectsMediaAction",
                              "ObjectsLineAction", "ObjectsMetaAction", "ObjectsAppletAction"};
// Shared by the Symbols submenu and the drop-down of the Insert toolbar's Symbols button.
const TNames kSymbolsItems = {"SymbolsQuoteAction", "SymbolsAmpersandAction", "SymbolsLessThanAction",
                              "SymbolsGreaterThanAction", "SymbolsPoundAction", "SymbolsCopyrightAction",
                              "SymbolsTrademarkAction", "SymbolsRegisteredAction", "SymbolsDegreeAction",
                              "SymbolsPlusMinusAction", "SymbolsQuarterAction", "SymbolsHalfAction",
                              "SymbolsThreeQuartersAction", "-", "SymbolsNbspAction", "SymbolsOtherAction"};
// Shared by the Formatted Text submenu and the drop-down of the Insert toolbar's Formatted Text
// button.
const TNames kFormattedTextItems = {"TextHeading1Action", "TextHeading2Action", "TextHeading3Action", "TextHeading4Action",
                                    "TextHeading5Action", "TextHeading6Action", "-", "TextAddressAction",
                                    "TextBlockQuoteAction", "TextCitationAction", "TextCodeAction", "TextMarqueeAction",
                                    "TextPreformattedAction", "TextTypewriterAction"};
// Shared by the Wizards menu and the Wizards toolbar; the AutoScript command is in neither.
const TNames kWizardsItems = {"WizardsQuickPageAction", "-", "WizardsAutoFormAction", "WizardsTableAction",
                              "WizardsListAction", "-", "WizardsScriptAction", "WizardsStylesheetAction",
                              "WizardsFormAction", "-", "WizardsPHPClassAction"};

}  // namespace

// Creates one action per table row, in table order. With an owner window, the actions are its
// children and are added to it; without one, they belong to this object.
TCommandTable::TCommandTable(QMainWindow* owner, QObject* handlers)
    : QObject(owner), m_owner(owner), m_handlers(handlers) {
  setObjectName(QStringLiteral("CommandTable"));
  // Style icons follow the owner's style, or the application's when there is no owner.
  QStyle* style = owner ? owner->style() : QApplication::style();
  for (const TCommandSpec& row : kTable) {
    const QString name = QString::fromLatin1(row.Name);
    auto* action = new QAction(owner ? static_cast<QObject*>(owner) : this);
    action->setObjectName(name);
    // The row's Category is kept as a dynamic property on the action.
    action->setProperty("Category", QString::fromUtf8(row.Category));
    action->setText(QString::fromUtf8(row.Caption));

    const QString hint = QString::fromUtf8(row.Hint);
    // Text before the first '|' becomes the tooltip and the rest the status tip: 'Save|Save the
    // current document' gives 'Save' and 'Save the current document'. Without a '|', both get the
    // whole hint, so an empty hint leaves both empty.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));

    const QString keys = QString::fromLatin1(row.Keys);
    // Set by hand as two sequences so both keys work; a parsed string would give just one.
    if (keys == QLatin1String("Ctrl+Enter")) {
      // The main Enter key and the keypad one.
      action->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    } else if (!keys.isEmpty()) {
      // Other keys are parsed in the portable form the table uses, such as 'Ctrl+Shift+Z' or
      // 'F12'.
      action->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
    }
    // Shortcuts fire only while the owner window or a widget inside it is active.
    action->setShortcutContext(Qt::WindowShortcut);

    const QIcon icon = IconFor(name, style);
    if (!icon.isNull())
      action->setIcon(icon);

    // Only auto-check rows become checkable; StartsChecked sets their first state, as for the
    // normal selection mode.
    if (row.AutoCheck) {
      action->setCheckable(true);
      action->setChecked(row.StartsChecked);
    }
    if (row.GroupIndex != 0) {
      // A reference into the map, so a group is created the first time an index appears and shared
      // by later rows with the same index. The three selection-mode rows have index 1 and share
      // one exclusive group, so checking one unchecks the others. Index 0 means no group.
      QActionGroup*& group = m_groups[row.GroupIndex];
      if (!group) {
        group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
      }
      group->addAction(action);
    }
    // CommandForKey also ignores a hidden action.
    if (row.Invisible)
      action->setVisible(false);
    // Applied before binding, so a row without a handler ends up disabled either way.
    if (row.StartsDisabled)
      action->setEnabled(false);

    // Records whether a handler slot was found; HasHandler reads it.
    m_hasHandler.insert(name, BindHandler(this, action, handlers, QString::fromLatin1(row.Handler)));

    // Adding the actions to the window is what lets their window shortcuts fire, even for commands
    // that sit in no menu or toolbar.
    if (owner)
      owner->addAction(action);
    // m_actions keeps table order, which decides which action CommandForKey finds first; m_byName
    // gives lookup by object name.
    m_actions.append(action);
    m_byName.insert(name, action);
  }
}

// The static table itself, valid for the whole run.
const QList<TCommandSpec>& TCommandTable::Table() {
  return kTable;
}

// Linear search by name. The pointer refers into the static table and stays valid; an unknown name
// gives nullptr.
const TCommandSpec* TCommandTable::Spec(const QString& name) {
  for (const TCommandSpec& row : kTable)
    if (name == QLatin1String(row.Name))
      return &row;
  return nullptr;
}

// nullptr for a name not in the table.
QAction* TCommandTable::Action(const QString& name) const {
  return m_byName.value(name, nullptr);
}

QList<QAction*> TCommandTable::Actions() const {
  return m_actions;
}

// false for an unknown name as well as for a command whose handler slot was not found.
bool TCommandTable::HasHandler(const QString& name) const {
  return m_hasHandler.value(name, false);
}

// nullptr for an index no row used, including 0.
QActionGroup* TCommandTable::Group(int groupIndex) const {
  return m_groups.value(groupIndex, nullptr);
}

// For names written in this file; the assertion catches a misspelled name in debug builds.
QAction* TCommandTable::Act(const char* name) const {
  QAction* action = Action(QString::fromLatin1(name));
  Q_ASSERT(action);
  return action;
}

// '-' adds a separator on a menu or toolbar and is skipped on any other widget; every other name
// must be a table action.
void TCommandTable::AddItems(QWidget* menuOrBar, const QList<const char*>& names) {
  for (const char* name : names) {
    if (qstrcmp(name, "-") == 0) {
      if (auto* menu = qobject_cast<QMenu*>(menuOrBar))
        menu->addSeparator();
      else if (auto* bar = qobject_cast<QToolBar*>(menuOrBar))
        bar->addSeparator();
    } else {
      menuOrBar->addAction(Act(name));
    }
  }
}

// Menu order on the bar is the order of the top() calls below. The returned menus are also stored
// for BuildToolbars.
TCommandTable::Menus TCommandTable::BuildMenuBar(QMenuBar* bar) {
  Menus m;
  auto top = [bar](const char* objectName, const char* title) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
  };
  auto sub = [](QMenu* parent, const char* objectName, const char* title) {
    QMenu* menu = parent->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
  };

  m.File = top("FileMenu", "&File");
  AddItems(m.File, {"FileNewAction", "FileNewTemplateAction", "FileOpenAction"});
  // Created empty here, directly after Open.
  m.OpenRecent = sub(m.File, "OpenRecentMenu", "Open &Recent");
  AddItems(m.File, {"-", "FileSaveAction", "FileSaveAsAction", "FileSaveAllAction", "-", "FileCloseAction",
                    "FileCloseAllAction", "-", "FilePrintAdvancedAction", "FilePrintPreviewAction",
                    "FilePrinterSetupAction", "FilePageSetupAction", "-", "FileExitAction"});

  m.Edit = top("EditMenu", "&Edit");
  AddItems(m.Edit, {"EditUndoAction", "EditRedoAction", "-", "EditCutAction", "EditCopyAction", "EditPasteAction",
                    "EditDeleteAction", "-", "EditSelectAllAction"});
  m.SelectionMode = sub(m.Edit, "SelectionModeMenu", "Selection &Mode");
  AddItems(m.SelectionMode, {"SelectionNormalAction", "SelectionColumnAction", "SelectionLineAction"});

  m.View = top("ViewMenu", "&View");
  // Theme and Toolbars start empty; the Toolbars toggles are added by BuildToolbars.
  m.Theme = sub(m.View, "ThemeMenu", "&Theme");
  m.Toolbars = sub(m.View, "ToolbarsMenu", "T&oolbars");
  m.Language = sub(m.View, "LanguageMenu", "&Language");
  // Export is not a table command but is bound the same way, so it stays disabled when the handler
  // object lacks LanguageExportItemClick.
  m.LanguageExport = new QAction(QStringLiteral("Export"), m.Language);
  m.LanguageExport->setObjectName(QStringLiteral("LanguageExportItem"));
  BindHandler(this, m.LanguageExport, m_handlers.data(), QStringLiteral("LanguageExportItemClick"));
  m.Language->addAction(m.LanguageExport);
  // The separator follows Export, so items added to this menu later land below it.
  m.Language->addSeparator();
  AddItems(m.View, {"-", "ViewCSSAction", "ViewHTMLAction", "ViewJScriptAction", "ViewPerlAction", "ViewPHPAction",
                    "ViewVBScriptAction", "ViewXMLAction", "-", "ViewInternalAction", "ViewExternalAction"});

  m.Search = top("SearchMenu", "&Search");
  AddItems(m.Search, {"SearchFindAction", "SearchReplaceAction", "SearchAgainAction", "-", "SearchGoToAction"});

  m.Insert = top("InsertMenu", "&Insert");
  m.PageStructure = sub(m.Insert, "PageStructureMenu", "&Page Structure");
  AddItems(m.PageStructure, kPageStructureItems);
  m.Objects = sub(m.Insert, "ObjectsMenu", "&Objects");
  AddItems(m.Objects, kObjectsItems);
  m.Symbols = sub(m.Insert, "SymbolsMenu", "&Symbols");
  AddItems(m.Symbols, kSymbolsItems);
  m.FormattedText = sub(m.Insert, "FormattedTextMenu", "&Formatted Text");
  AddItems(m.FormattedText, kFormattedTextItems);
  AddItems(m.Insert, {"-", "InsertBreakAction", "InsertListItemAction", "InsertColorAction", "InsertCommentAction", "-",
                      "InsertTagAction"});

  m.Format = top("FormatMenu", "F&ormat");
  AddItems(m.Format, {"FormatFontAction", "-", "FormatBoldAction", "FormatItalicsAction", "FormatUnderlineAction", "-",
                      "FormatStrikethroughAction", "FormatSuperscriptAction", "FormatSubscriptAction", "-",
                      "FormatAlignLeftAction", "FormatAlignCenterAction", "FormatAlignRightAction",
                      "FormatJustifyAction", "-"});
  m.ConvertCase = sub(m.Format, "ConvertCaseMenu", "C&onvert Case");
  AddItems(m.ConvertCase, {"CaseUpperAction", "CaseLowerAction"});

  m.Wizards = top("WizardsMenu", "Wi&zards");
  AddItems(m.Wizards, kWizardsItems);

  m.FTP = top("FTPMenu", "FT&P");
  AddItems(m.FTP, {"FTPConnectionsAction", "FTPUploadAction"});

  m.Tools = top("ToolsMenu", "&Tools");
  AddItems(m.Tools, {"ToolsOptionsAction", "ToolsConfigureAction", "-"});

  m.Window = top("WindowMenu", "&Window");
  AddItems(m.Window, {"WindowCascadeAction", "WindowTileHorzAction", "WindowTileVertAction", "WindowMinimizeAction",
                      "WindowArrangeAction", "-"});

  m.Help = top("HelpMenu", "&Help");
  AddItems(m.Help, {"HelpContentsAction", "HelpTopicsAction", "HelpTipAction", "-", "HelpCheckUpdateAction", "-",
                    "HelpAboutAction"});

  // Stored here because BuildToolbars finds the Toolbars menu through it.
  m_menus = m;
  return m;
}

// Makes a second action with its own caption and hint that runs target, so a toolbar button can
// carry a different label from the menu command.
QAction* TCommandTable::MakeProxy(const char* objectName, const QString& caption, const QString& hint,
                                  QAction* target) {
  // Parented like the table actions: to the owner window when there is one.
  auto* proxy = new QAction(caption, m_owner ? static_cast<QObject*>(m_owner) : this);
  proxy->setObjectName(QString::fromLatin1(objectName));
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  proxy->setToolTip(bar < 0 ? hint : hint.left(bar));
  proxy->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
  // Clickable exactly when the command it runs is.
  proxy->setEnabled(target->isEnabled());
  // Follows target's enabled state from then on; the connection lasts as long as proxy.
  connect(target, &QAction::changed, proxy, [proxy, target] { proxy->setEnabled(target->isEnabled()); });
  // Triggering proxy triggers target, which runs target's own handler connection; this ends if
  // target is destroyed.
  connect(proxy, &QAction::triggered, target, [target] { target->trigger(); });
  return proxy;
}

// Creates the eight toolbars, docks them on the owner and adds their toggles to the stored
// Toolbars menu. A non-null recentMenu becomes the drop-down of the Open button.
QList<QToolBar*> TCommandTable::BuildToolbars(QMenu* recentMenu) {
  auto make = [this](const char* objectName, const char* title) {
    // Each bar gets the owner as parent and the object name that the toggles and Toolbar() search
    // for.
    auto* bar = new QToolBar(QString::fromUtf8(title), m_owner);
    bar->setObjectName(QString::fromLatin1(objectName));
    return bar;
  };
  auto splitButton = [](QToolBar* bar, QAction* action, QMenu* menu) {
    // widgetForAction finds a button only once the action is on the bar, so each split button is
    // set up after its action is added. Without a button or a menu, nothing changes.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (button && menu) {
      button->setMenu(menu);
      // Clicking the button runs the action, and its arrow opens the menu.
      button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return button;
  };
  // Each drop-down is a new menu filled from a shared name list, so its items are the same actions
  // the Insert menu uses.
  auto dropDown = [this](const char* objectName, const TNames& names) {
    auto* menu = new QMenu(m_owner);
    menu->setObjectName(QString::fromLatin1(objectName));
    AddItems(menu, names);
    return menu;
  };

  QToolBar* edit = make("EditToolbar", "Edit");
  AddItems(edit, {"EditUndoAction", "EditRedoAction", "-", "EditCutAction", "EditCopyAction", "EditPasteAction",
                  "EditDeleteAction"});

  QToolBar* file = make("FileToolbar", "File");
  AddItems(file, {"FileNewAction", "FileSaveAction", "FileOpenAction"});
  // Holds the Open button even without a recent menu; nullptr only if the bar has no button for
  // the action.
  m_openButton = splitButton(file, Act("FileOpenAction"), recentMenu);
  AddItems(file, {"FileCloseAction", "-", "FilePrintQuickAction", "FilePrintPreviewAction", "-", "FileExitAction"});

  QToolBar* help = make("HelpToolbar", "Help");
  AddItems(help, {"HelpContentsAction", "HelpAboutAction"});

  QToolBar* format = make("FormatToolbar", "Format");
  AddItems(format, {"FormatFontAction", "-", "FormatBoldAction", "FormatItalicsAction", "FormatUnderlineAction", "-",
                    "FormatAlignLeftAction", "FormatAlignCenterAction", "FormatAlignRightAction",
                    "FormatJustifyAction"});

  QToolBar* insert = make("InsertToolbar", "Insert");
  AddItems(insert, {"InsertBreakAction", "InsertListItemAction", "InsertColorAction", "InsertCommentAction",
                    "InsertTagAction", "-"});
  // The Symbols button runs Other Symbols and borrows its hint; its drop-down lists every symbol
  // command.
  QAction* symbols = MakeProxy("InsertSymbolsItem", QStringLiteral("&Symbols..."),
                               QString::fromUtf8(Spec(QStringLiteral("SymbolsOtherAction"))->Hint),
                               Act("SymbolsOtherAction"));
  insert->addAction(symbols);
  m_symbolsButton = splitButton(insert, symbols, dropDown("InsertSymbolsDropDown", kSymbolsItems));
  // The main part of the Formatted Text button runs the typewriter-text command; the drop-down
  // offers the others.
  QAction* formatted = MakeProxy("InsertFormattedTextItem", QStringLiteral("&Formatted Text"),
                                 QStringLiteral("Formatted Text|Insert formatted text"), Act("TextTypewriterAction"));
  insert->addAction(formatted);
  m_formattedTextButton =
      splitButton(insert, formatted, dropDown("InsertFormattedTextDropDown", kFormattedTextItems));

  QToolBar* page = make("PageToolbar", "Page");
  AddItems(page, kPageStructureItems);

  QToolBar* objects = make("ObjectsToolbar", "Objects");
  AddItems(objects, kObjectsItems);

  QToolBar* wizards = make("WizardsToolbar", "Wizards");
  AddItems(wizards, kWizardsItems);

  // Stored in creation order; Toolbar() searches this list, and the toggles are matched against
  // it.
  m_toolbars = {edit, file, help, format, insert, page, objects, wizards};

  // Docked at the top, in reading order of the menus.
  if (m_owner) {
    // Docked in a different order from creation. Without an owner, the bars are neither docked nor
    // parented to a window.
    for (QToolBar* bar : {file, edit, format, insert, page, objects, wizards, help})
      m_owner->addToolBar(Qt::TopToolBarArea, bar);
  }

  // Toggles are added only if BuildMenuBar ran first and made the Toolbars menu.
  if (m_menus.Toolbars) {
    AddToolbarToggles(m_menus.Toolbars, m_toolbars);
    m_menus.Toolbars->addSeparator();
  }
  return m_toolbars;
}

// nullptr when no built toolbar has that object name, including before BuildToolbars.
QToolBar* TCommandTable::Toolbar(const QString& objectName) const {
  for (QToolBar* bar : m_toolbars)
    if (bar->objectName() == objectName)
      return bar;
  return nullptr;
}

// Adds one toggle per kToolbarToggles row whose bar is in bars, taking the first bar with that
// object name. Rows with no bar and bars with no row get no toggle. Returns the new items in table
// order.
QList<QAction*> TCommandTable::AddToolbarToggles(QMenu* toolbarsMenu, const QList<QToolBar*>& bars) {
  QList<QAction*> added;
  for (const TToggleSpec& row : kToolbarToggles) {
    for (QToolBar* bar : bars) {
      if (bar && bar->objectName() == QLatin1String(row.Toolbar)) {
        QAction* item = AddVisibilityToggle(toolbarsMenu, QString::fromUtf8(row.Caption), bar);
        item->setObjectName(QString::fromLatin1(row.ItemName));
        added.append(item);
        break;
      }
    }
  }
  return added;
}

// Adds a checkable item, owned by menu, that shows or hides target, and returns it.
QAction* TCommandTable::AddVisibilityToggle(QMenu* menu, const QString& caption, QWidget* target) {
  auto* item = new QAction(caption, menu);
  item->setCheckable(true);
  // A guarded pointer, so once target is destroyed the item does nothing and shows as unchecked.
  QPointer<QWidget> watched(target);
  // A widget not explicitly hidden counts as shown even while its window is not on screen yet.
  item->setChecked(watched && !watched->isHidden());
  connect(item, &QAction::triggered, item, [watched](bool checked) {
    if (watched)
      watched->setVisible(checked);
  });
  // Re-reads the bar's state each time the menu opens, so a bar hidden some other way shows
  // unchecked.
  connect(menu, &QMenu::aboutToShow, item, [item, watched] { item->setChecked(watched && !watched->isHidden()); });
  menu->addAction(item);
  return item;
}

// Routes the editor's events through eventFilter, so a key the editor would claim for itself
// reaches the command shortcut first.
void TCommandTable::ClaimCommandKeys(QWidget* editor) {
  if (editor)
    editor->installEventFilter(this);
}

// Removes from every other action under root, its own and its descendants', each shortcut a table
// action already uses, and returns how many were removed. An action holding Ctrl+Z and Ctrl+Y
// loses Ctrl+Z, taken by Undo, keeps Ctrl+Y and adds 1 to the count. Table actions are left
// untouched, and a null root gives 0.
int TCommandTable::ReleaseClashingShortcuts(QWidget* root) {
  if (!root)
    return 0;
  QSet<QKeySequence> taken;
  for (QAction* action : m_actions)
    for (const QKeySequence& shortcut : action->shortcuts())
      taken.insert(shortcut);
  // root's own actions plus those of every child object; an action found in both lists is handled
  // once.
  QList<QAction*> found = root->actions();
  found += root->findChildren<QAction*>();
  QSet<QAction*> seen;
  int removed = 0;
  for (QAction* action : found) {
    if (seen.contains(action) || m_actions.contains(action))
      continue;
    seen.insert(action);
    QList<QKeySequence> kept;
    const QList<QKeySequence> shortcuts = action->shortcuts();
    for (const QKeySequence& shortcut : shortcuts) {
      if (taken.contains(shortcut))
        ++removed;
      else
        kept.append(shortcut);
    }
    // Only actions that lost a shortcut are rewritten.
    if (kept.size() != shortcuts.size())
      action->setShortcuts(kept);
  }
  return removed;
}

// Finds the enabled, visible table action whose shortcut list holds exactly this key press, or
// nullptr.
QAction* TCommandTable::CommandForKey(const QKeyEvent* event) const {
  const int key = event->key();
  // A bare modifier or an unknown key can start no command.
  if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
      key == Qt::Key_Meta)
    return nullptr;
  // The keypad flag is dropped so keypad keys compare like the combination written in the table.
  // Ctrl with the keypad Enter becomes Ctrl+Enter and matches the line-break command's second
  // shortcut. Only one-chord shortcuts can match.
  const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(key)));
  for (QAction* action : m_actions) {
    // Disabled and hidden commands leave their keys to the editor.
    if (!action->isEnabled() || !action->isVisible())
      continue;
    // The first match in table order wins.
    for (const QKeySequence& shortcut : action->shortcuts())
      if (shortcut == pressed)
        return action;
  }
  return nullptr;
}

// Only ShortcutOverride events for a key that a live command owns are stopped; key presses and all
// other events reach the watched widget as usual.
bool TCommandTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && CommandForKey(static_cast<QKeyEvent*>(event))) {
    // Leave the override unclaimed so that the window's shortcut runs the command; the editor
    // never sees the key.
    event->ignore();
    // true keeps the event from the editor's own handler, which could otherwise accept the
    // override.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// Commands that need an open document, switched together by UpdateCommandStates. A command not
// listed here, such as New or Open, keeps whatever state it has.
QStringList TCommandTable::DocumentCommandNames() {
  return {
      QStringLiteral("FileSaveAction"), QStringLiteral("FileSaveAsAction"), QStringLiteral("FileSaveAllAction"),
      QStringLiteral("FileCloseAction"), QStringLiteral("FileCloseAllAction"), QStringLiteral("FilePrintPreviewAction"),
      QStringLiteral("FilePrintAdvancedAction"), QStringLiteral("FilePrintQuickAction"),
      QStringLiteral("EditUndoAction"), QStringLiteral("EditRedoAction"), QStringLiteral("EditCutAction"),
      QStringLiteral("EditCopyAction"), QStringLiteral("EditPasteAction"), QStringLiteral("EditDeleteAction"),
      QStringLiteral("EditSelectAllAction"),
      QStringLiteral("ViewInternalAction"), QStringLiteral("ViewExternalAction"), QStringLiteral("ViewHTMLAction"),
      QStringLiteral("ViewCSSAction"), QStringLiteral("ViewPerlAction"), QStringLiteral("ViewPHPAction"),
      QStringLiteral("ViewJScriptAction"), QStringLiteral("ViewVBScriptAction"), QStringLiteral("ViewXMLAction"),
      QStringLiteral("SearchFindAction"), QStringLiteral("SearchReplaceAction"), QStringLiteral("SearchAgainAction"),
      QStringLiteral("SearchGoToAction"),
      QStringLiteral("InsertTagAction"), QStringLiteral("InsertBreakAction"), QStringLiteral("InsertListItemAction"),
      QStringLiteral("InsertColorAction"), QStringLiteral("InsertCommentAction"),
      QStringLiteral("PageBasicAction"), QStringLiteral("PageBodyAction"), QStringLiteral("PageFramesAction"),
      QStringLiteral("PageDocTypeAction"), QStringLiteral("PageBaseFontAction"), QStringLiteral("PageBgSoundAction"),
      QStringLiteral("ObjectsHyperlinkAction"), QStringLiteral("ObjectsBookmarkAction"),
      QStringLiteral("ObjectsImageAction"), QStringLiteral("ObjectsMediaAction"), QStringLiteral("ObjectsLineAction"),
      QStringLiteral("ObjectsMetaAction"), QStringLiteral("ObjectsAppletAction"),
      QStringLiteral("SymbolsQuoteAction"), QStringLiteral("SymbolsAmpersandAction"),
      QStringLiteral("SymbolsGreaterThanAction"), QStringLiteral("SymbolsLessThanAction"),
      QStringLiteral("SymbolsPoundAction"), QStringLiteral("SymbolsCopyrightAction"),
      QStringLiteral("SymbolsTrademarkAction"), QStringLiteral("SymbolsRegisteredAction"),
      QStringLiteral("SymbolsDegreeAction"), QStringLiteral("SymbolsPlusMinusAction"),
      QStringLiteral("SymbolsQuarterAction"), QStringLiteral("SymbolsHalfAction"),
      QStringLiteral("SymbolsThreeQuartersAction"), QStringLiteral("SymbolsNbspAction"),
      QStringLiteral("SymbolsOtherAction"),
      QStringLiteral("TextHeading1Action"), QStringLiteral("TextHeading2Action"), QStringLiteral("TextHeading3Action"),
      QStringLiteral("TextHeading4Action"), QStringLiteral("TextHeading5Action"), QStringLiteral("TextHeading6Action"),
      QStringLiteral("TextAddressAction"), QStringLiteral("TextBlockQuoteAction"), QStringLiteral("TextCitationAction"),
      QStringLiteral("TextCodeAction"), QStringLiteral("TextMarqueeAction"), QStringLiteral("TextPreformattedAction"),
      QStringLiteral("TextTypewriterAction"),
      QStringLiteral("FormatBoldAction"), QStringLiteral("FormatFontAction"), QStringLiteral("FormatItalicsAction"),
      QStringLiteral("FormatUnderlineAction"), QStringLiteral("FormatAlignLeftAction"),
      QStringLiteral("FormatAlignCenterAction"), QStringLiteral("FormatAlignRightAction"),
      QStringLiteral("FormatJustifyAction"), QStringLiteral("FormatStrikethroughAction"),
      QStringLiteral("FormatSuperscriptAction"), QStringLiteral("FormatSubscriptAction"),
      QStringLiteral("CaseUpperAction"), QStringLiteral("CaseLowerAction"),
      QStringLiteral("WizardsPHPClassAction"),
      QStringLiteral("SelectionNormalAction"), QStringLiteral("SelectionColumnAction"),
      QStringLiteral("SelectionLineAction"),
      QStringLiteral("FTPUploadAction"),
  };
}

// Commands that arrange document windows, switched separately from the document commands.
QStringList TCommandTable::WindowCommandNames() {
  return {QStringLiteral("WindowCascadeAction"), QStringLiteral("WindowTileHorzAction"),
          QStringLiteral("WindowTileVertAction"), QStringLiteral("WindowMinimizeAction"),
          QStringLiteral("WindowArrangeAction")};
}
