/*
 * Ties the components of the main window, by name, to numbers in the text table, and lists what is
 * shown or hidden depending on the language. Nothing here touches a window: a caller takes a table
 * as a span, walks it in order and asks AssignmentValue for the string of each text entry. The
 * tables hold numbers rather than translations, so one set of entries serves all slots; the only
 * literal texts are the fixed tails. FillCaptions is a separate table because its captions belong
 * to the step after FillLanguageTable, not to the general list.
 */
#include "texts/mainformtexts.h"

#include "texts/texttable.h"

#include <array>

namespace vls {

namespace {

using enum TextTarget;

// An entry reads target, component name, position, text number, then optionally a tail and a
// second text. Position -1 goes with targets that have one text; column titles, list items, the
// status panel and the dialog filters give a position from 0. {ColumnTitle, "DBGrid2", 2, 427}
// therefore puts text 427 on the third column. One component may appear under several targets:
// ButtonReDraw has caption 464 and hint 547. Order matters at the end, where BoxText for
// ComboBoxort_direction follows its items and repeats the number of item 0, 1296; change both
// together.
const TextAssignment Assignments[] = {
    // On the form itself
    {Caption, "Label31", -1, 417},
    // Tab sheets of the main page control PageControl1
    {Caption, "TabCalc", -1, 423}, {Caption, "TabSpis", -1, 997}, {Caption, "TabOtgr", -1, 951},
    {Caption, "TabPayment", -1, 524}, {Caption, "TabSchet", -1, 999},
    {Caption, "TabInput", -1, 546}, {Caption, "TabBaseForm", -1, 547},
    {Caption, "TabSquare", -1, 548}, {Caption, "TabForms", -1, 549}, {Caption, "TabMulti", -1, 550},
    {Caption, "TabPrint", -1, 551}, {Caption, "TabDopForms", -1, 361},
    // Order list panel Panel18
    {Caption, "CheckBox2", -1, 1297}, {Caption, "CheckBox1", -1, 1006},
    {Caption, "CheckBackCompl", -1, 1334},
    // Orders tab TabInput
    {Caption, "Label97", -1, 1108}, {Caption, "Label118", -1, 1109},
    {Caption, "Label119", -1, 1110}, {Caption, "LabelNew", -1, 982}, {Caption, "LabelObr", -1, 983},
    {Caption, "Labelproizv", -1, 984}, {Caption, "Labelzahplan", -1, 985},
    {Caption, "Labelizg", -1, 986}, {Caption, "Labelotgrplan", -1, 987},
    {Caption, "Labelotgr", -1, 988}, {Caption, "Labelopl", -1, 989}, {Caption, "Label113", -1, 410},
    {Caption, "Label85", -1, 411}, {Caption, "Label180", -1, 412}, {Caption, "Label27", -1, 425},
    {Caption, "Label1", -1, 429}, {Caption, "Label7", -1, 443}, {Caption, "Label6", -1, 454},
    {Caption, "Label136", -1, 455}, {Caption, "Label3", -1, 456}, {Caption, "Label14", -1, 457},
    {Caption, "Label12", -1, 458}, {Caption, "LabelAngA", -1, 337},
    {Caption, "LabelFormA", -1, 337}, {Caption, "LabelSA", -1, 337}, {Caption, "LabelPA", -1, 337},
    {Caption, "LabelDA", -1, 337}, {Caption, "LabelCutA", -1, 337}, {Caption, "BitBtn1", -1, 368},
    {Caption, "DBCheckBox1", -1, 459}, {Caption, "Label21", -1, 460}, {Caption, "Label19", -1, 461},
    {Caption, "Label17", -1, 463}, {Caption, "Label86", -1, 524}, {Caption, "Label87", -1, 525},
    {Caption, "Label88", -1, 526}, {Caption, "Label89", -1, 527}, {Caption, "Label90", -1, 842},
    {Caption, "Label95", -1, 532}, {Caption, "Label92", -1, 533}, {Caption, "Label96", -1, 534},
    {Caption, "Label93", -1, 535}, {Caption, "Label232", -1, 536}, {Caption, "Label230", -1, 537},
    {Caption, "Label231", -1, 538}, {Caption, "Label91", -1, 589}, {Caption, "Label291", -1, 628},
    {Caption, "DBCheckBox2", -1, 1333}, {Caption, "Label2", -1, 1335},
    {Caption, "Label15", -1, 1530},
    // Construction tab TabBaseForm
    {Caption, "Button26", -1, 1287}, {Caption, "TabSheetLines", -1, 377},
    {Caption, "TabSheetPoints", -1, 338}, {Caption, "TabSheet9", -1, 337},
    {Caption, "Label305", -1, 1050}, {Caption, "Label28", -1, 375},
    {Caption, "ButtonApply", -1, 368}, {Caption, "Label170", -1, 374},
    {Caption, "Label18", -1, 336}, {Caption, "Button8", -1, 368}, {Caption, "Label183", -1, 357},
    {Caption, "Button6", -1, 367}, {Caption, "Label306", -1, 366},
    {Caption, "ButtonApplyAng", -1, 368}, {Caption, "ButtonReDraw", -1, 464},
    {Caption, "ButtonApplyLength", -1, 332},
    // Shapes tab TabDopForms
    {Caption, "ButtonCenter", -1, 1298}, {Caption, "LabelStep", -1, 365},
    {Caption, "Label141", -1, 329}, {Caption, "Label22", -1, 366}, {Caption, "Label13", -1, 361},
    {Caption, "Label304", -1, 1532},
    // Multi-texture tab TabMulti
    {Caption, "BitBtn3", -1, 376}, {Caption, "Label82", -1, 365}, {Caption, "Label83", -1, 329},
    {Caption, "Label81", -1, 477}, {Caption, "Label77", -1, 477},
    // Cutting tab TabSquare
    {Caption, "Label135", -1, 465}, {Caption, "Label137", -1, 378}, {Caption, "Label24", -1, 366},
    {Caption, "Label188", -1, 382}, {Caption, "Label283", -1, 443}, {Caption, "Label282", -1, 329},
    {Caption, "Label285", -1, 445}, {Caption, "Label286", -1, 445}, {Caption, "Label287", -1, 446},
    {Caption, "Label288", -1, 446}, {Caption, "Label289", -1, 446}, {Caption, "Label290", -1, 446},
    {Caption, "Label143", -1, 365}, {Caption, "Label177", -1, 329}, {Caption, "Label47", -1, 467},
    {Caption, "Label48", -1, 468}, {Caption, "Label45", -1, 469}, {Caption, "Label46", -1, 470},
    {Caption, "Label52", -1, 471}, {Caption, "Label50", -1, 472}, {Caption, "Label51", -1, 473},
    {Caption, "Label43", -1, 474}, {Caption, "Label127", -1, 475}, {Caption, "Label128", -1, 476},
    {Caption, "Label162", -1, 477}, {Caption, "Label190", -1, 478}, {Caption, "Label167", -1, 479},
    {Caption, "Label261", -1, 483}, {Caption, "Label189", -1, 481}, {Caption, "Label33", -1, 482},
    {Caption, "Label34", -1, 480}, {Caption, "Label38", -1, 484}, {Caption, "Label39", -1, 485},
    {Caption, "Label40", -1, 486}, {Caption, "RadioPerp", -1, 487}, {Caption, "RadioPar", -1, 488},
    {Caption, "Button2", -1, 489}, {Caption, "Label182", -1, 357}, {Caption, "Button5", -1, 367},
    {Caption, "Label94", -1, 577}, {Caption, "Button24", -1, 578}, {Caption, "Button23", -1, 579},
    {Caption, "Label138", -1, 379},
    // Mounting tab TabForms and its element pages
    {Caption, "Label297", -1, 1127}, {Caption, "Label142", -1, 365}, {Caption, "Label176", -1, 329},
    {Caption, "Label79", -1, 366}, {Caption, "Label161", -1, 357}, {Caption, "Button4", -1, 367},
    {Caption, "Label29", -1, 369}, {Caption, "Label78", -1, 370}, {Caption, "Label59", -1, 345},
    {Caption, "LabelMont1", -1, 324}, {Caption, "Label41", -1, 325},
    {Caption, "RadioGroupF1", -1, 338}, {Caption, "Label214", -1, 341},
    {Caption, "Label211", -1, 340}, {Caption, "Label212", -1, 339}, {Caption, "Label213", -1, 326},
    {Caption, "Label187", -1, 347}, {Caption, "Label233", -1, 329}, {Caption, "Label234", -1, 329},
    {Caption, "Label235", -1, 329}, {Caption, "Label236", -1, 329}, {Caption, "Label238", -1, 329},
    {Caption, "Label239", -1, 329}, {Caption, "Label240", -1, 329}, {Caption, "Label241", -1, 329},
    {Caption, "Label243", -1, 329}, {Caption, "Label244", -1, 329}, {Caption, "Label245", -1, 329},
    {Caption, "Label246", -1, 329}, {Caption, "Label247", -1, 329}, {Caption, "Label248", -1, 329},
    {Caption, "Label249", -1, 329}, {Caption, "Label250", -1, 329}, {Caption, "Label251", -1, 329},
    {Caption, "Label253", -1, 329}, {Caption, "Label254", -1, 329}, {Caption, "Label255", -1, 329},
    {Caption, "Label256", -1, 329}, {Caption, "Label257", -1, 329}, {Caption, "Label259", -1, 329},
    {Caption, "Label260", -1, 329}, {Caption, "Label262", -1, 329}, {Caption, "Label263", -1, 329},
    {Caption, "Label264", -1, 329}, {Caption, "Label265", -1, 329}, {Caption, "Label266", -1, 329},
    {Caption, "Label267", -1, 329}, {Caption, "Label268", -1, 330}, {Caption, "Label269", -1, 329},
    {Caption, "Label270", -1, 329}, {Caption, "Label271", -1, 329}, {Caption, "Label272", -1, 329},
    {Caption, "Label274", -1, 329}, {Caption, "Label273", -1, 329}, {Caption, "Label275", -1, 329},
    {Caption, "Label276", -1, 329}, {Caption, "Label277", -1, 330}, {Caption, "Label278", -1, 329},
    {Caption, "Label279", -1, 329}, {Caption, "Label280", -1, 329}, {Caption, "Label281", -1, 329},
    {Caption, "Label57", -1, 40}, {Caption, "Label60", -1, 326},
    {Caption, "ButtonNewSvet", -1, 331}, {Caption, "Button9", -1, 332},
    {Caption, "Label44", -1, 324}, {Caption, "Label56", -1, 325}, {Caption, "Label58", -1, 42},
    {Caption, "Label61", -1, 327}, {Caption, "Label62", -1, 335}, {Caption, "Label63", -1, 336},
    {Caption, "RadioGroupF2", -1, 348}, {Caption, "Button10", -1, 331},
    {Caption, "Button11", -1, 332}, {Caption, "RadioGroupF2_1", -1, 338},
    {Caption, "Button18", -1, 344}, {Caption, "Label64", -1, 43}, {Caption, "Label65", -1, 324},
    {Caption, "Label66", -1, 325}, {Caption, "Button29", -1, 331}, {Caption, "Button30", -1, 332},
    {Caption, "RadioGroupF3", -1, 338}, {Caption, "Button19", -1, 344},
    {Caption, "Label67", -1, 44}, {Caption, "Label68", -1, 324}, {Caption, "Label69", -1, 325},
    {Caption, "Label70", -1, 342}, {Caption, "Button14", -1, 331}, {Caption, "Button15", -1, 332},
    {Caption, "RadioGroupF4", -1, 338}, {Caption, "Label71", -1, 45}, {Caption, "Label72", -1, 324},
    {Caption, "Label73", -1, 325}, {Caption, "Label74", -1, 327}, {Caption, "Label75", -1, 335},
    {Caption, "Label76", -1, 336}, {Caption, "Button16", -1, 331}, {Caption, "Button17", -1, 332},
    {Caption, "RadioGroupF5", -1, 338}, {Caption, "Button20", -1, 344},
    {Caption, "Label42", -1, 46}, {Caption, "Label84", -1, 335}, {Caption, "Button22", -1, 346},
    {Caption, "Button21", -1, 332}, {Caption, "Label25", -1, 319},
    {Caption, "RadioGroupF6", -1, 338}, {Caption, "Label165", -1, 327},
    {Caption, "Label178", -1, 335}, {Caption, "Label191", -1, 336}, {Caption, "Label192", -1, 324},
    {Caption, "Label193", -1, 325}, {Caption, "Button27", -1, 331}, {Caption, "Button28", -1, 332},
    {Caption, "Label194", -1, 315}, {Caption, "RadioGroupF7", -1, 338},
    {Caption, "Label195", -1, 326}, {Caption, "Label198", -1, 324}, {Caption, "Label199", -1, 325},
    {Caption, "ButtonNewFan", -1, 331}, {Caption, "ButtonApplyFan", -1, 332},
    {Caption, "Label201", -1, 316}, {Caption, "RadioGroupF8", -1, 338},
    {Caption, "Label200", -1, 326}, {Caption, "Label197", -1, 324}, {Caption, "Label196", -1, 325},
    {Caption, "Button12", -1, 331}, {Caption, "Button13", -1, 332}, {Caption, "Label206", -1, 317},
    {Caption, "RadioGroupF10", -1, 338}, {Caption, "Label204", -1, 324},
    {Caption, "Label205", -1, 325}, {Caption, "Button31", -1, 331}, {Caption, "Button32", -1, 332},
    {Caption, "Label203", -1, 318}, {Caption, "RadioGroupF11", -1, 338},
    {Caption, "RadioGroupF11_1", -1, 343}, {Caption, "Label207", -1, 326},
    {Caption, "Label225", -1, 327}, {Caption, "Label226", -1, 335}, {Caption, "Label208", -1, 324},
    {Caption, "Label209", -1, 325}, {Caption, "Button33", -1, 331}, {Caption, "Button34", -1, 332},
    {Caption, "Label202", -1, 320}, {Caption, "Button35", -1, 332}, {Caption, "Label220", -1, 321},
    {Caption, "RadioGroupF12", -1, 338}, {Caption, "Label219", -1, 327},
    {Caption, "Label218", -1, 335}, {Caption, "Label217", -1, 336}, {Caption, "Label215", -1, 324},
    {Caption, "Label216", -1, 325}, {Caption, "Button36", -1, 331}, {Caption, "Button37", -1, 332},
    {Caption, "Label221", -1, 322}, {Caption, "Button38", -1, 332}, {Caption, "Button7", -1, 332},
    {Caption, "Label222", -1, 323}, {Caption, "RadioGroupF14", -1, 338},
    {Caption, "Label224", -1, 324}, {Caption, "Label223", -1, 325}, {Caption, "Button39", -1, 331},
    {Caption, "Button40", -1, 332}, {Caption, "ToolButton26", -1, 1127},
    {Caption, "Label242", -1, 330}, {Caption, "Label252", -1, 330}, {Caption, "Label258", -1, 330},
    {Caption, "Label210", -1, 1533},
    // Print tab TabPrint
    {Caption, "ComboBoxort_direction", -1, 1296}, {Caption, "CheckBoxFotoView", -1, 1261},
    {Caption, "CheckRazmPolotn", -1, 1214}, {Caption, "CheckBoxColorView", -1, 1128},
    {Caption, "TabFaks", -1, 490}, {Caption, "TabRis", -1, 491}, {Caption, "TabRabRis", -1, 492},
    {Caption, "TabKoord", -1, 493}, {Caption, "TabCut", -1, 494},
    {Caption, "TabSheetCut2", -1, 495}, {Caption, "TabKoord2", -1, 496},
    {Caption, "TabGar", -1, 497}, {Caption, "TabMont", -1, 498}, {Caption, "CheckBoxDiag", -1, 499},
    {Caption, "CheckBoxDiag1", -1, 499}, {Caption, "Button25", -1, 367},
    {Caption, "Label298", -1, 503}, {Caption, "TabSheet14", -1, 500},
    {Caption, "TabSheet15", -1, 501}, {Caption, "CheckKoord", -1, 502},
    {Caption, "Label49", -1, 503}, {Caption, "ButtonCancel", -1, 367},
    {Caption, "LabelSheet", -1, 504}, {Caption, "ButtonSheetNext", -1, 505},
    {Caption, "ButtonSheetPrev", -1, 506}, {Caption, "CheckKoord1", -1, 507},
    {Caption, "CheckPolKoord", -1, 508}, {Caption, "LabelKoord2", -1, 504},
    {Caption, "ButtonNextKoord", -1, 505}, {Caption, "ButtonPrevKoord", -1, 506},
    {Caption, "CheckRazm", -1, 512}, {Caption, "Label294", -1, 379},
    {Caption, "BtnLaser", -1, 1663},
    // Calculation tab TabCalc
    {Caption, "DeleteClientButton", -1, 1198}, {Caption, "TabSheet28", -1, 207},
    {Caption, "TabSheet31", -1, 1159}, {Caption, "TabSheet29", -1, 1034},
    {Caption, "TabSheet30", -1, 1160}, {Caption, "Panel46", -1, 1193},
    {Caption, "Panel48", -1, 1186}, {Caption, "BitBtn40", -1, 1190}, {Caption, "BitBtn10", -1, 362},
    {Caption, "BitBtn4", -1, 362}, {Caption, "BitBtn8", -1, 362}, {Caption, "BitBtn41", -1, 362},
    {Caption, "BitBtn6", -1, 362}, {Caption, "Label227", -1, 1115}, {Caption, "Label228", -1, 1117},
    {Caption, "Label104", -1, 1115}, {Caption, "Label105", -1, 1117},
    {Caption, "Label101", -1, 1115}, {Caption, "Label98", -1, 1117},
    {Caption, "Label100", -1, 1115}, {Caption, "Label102", -1, 1117},
    {Caption, "Label169", -1, 1194}, {Caption, "Label293", -1, 1194},
    {Caption, "Label108", -1, 1194}, {Caption, "Label296", -1, 1195},
    {Caption, "BitBtn44", -1, 1033}, {Caption, "ToolButton5", -1, 1124},
    {Caption, "LabelSclad", -1, 1201},
    // Invoices tab TabSchet
    {Caption, "Label99", -1, 999}, {Caption, "Label53", -1, 1203}, {Caption, "Label109", -1, 428},
    {Caption, "Label110", -1, 1036}, {Caption, "Checkeasy_schet", -1, 1205},
    {Caption, "Label185", -1, 1206}, {Caption, "BitBtn16", -1, 1210},
    {Caption, "BitBtn17", -1, 1211}, {Caption, "ToolButton_new_invoice", -1, 1002},
    {Caption, "ToolButton_del_invoice", -1, 1003}, {Caption, "Label55", -1, 513},
    {Caption, "Label54", -1, 514},
    // Payments tab TabPayment
    {Caption, "Panel83", -1, 1255}, {Caption, "Panel86", -1, 999}, {Caption, "Panel87", -1, 1265},
    {Caption, "Panel33", -1, 1293}, {Caption, "BitBtn46", -1, 1272},
    {Caption, "BitBtn32", -1, 1243}, {Caption, "BitBtn38", -1, 1244},
    {Caption, "BitBtn27", -1, 1250}, {Caption, "BitBtn28", -1, 364}, {Caption, "BitBtn47", -1, 364},
    {Caption, "BitBtn43", -1, 1251}, {Caption, "Label179", -1, 453},
    {Caption, "Label133", -1, 1228}, {Caption, "LabelIncDolg", -1, 1229},
    {Caption, "LabelDecDolg", -1, 1230}, {Caption, "Label139", -1, 1231},
    {Caption, "LabelBegSaldo", -1, 1232}, {Caption, "CheckOplPer", -1, 1233},
    {Caption, "CheckClients", -1, 1234}, {Caption, "BitBtn29", -1, 1235},
    {Caption, "BitBtn39", -1, 1236}, {Caption, "CheckBox3", -1, 1237},
    {Caption, "CheckBox4", -1, 1238}, {Caption, "BitBtn45", -1, 1239},
    {Caption, "CheckOpl", -1, 1240}, {Caption, "BitBtn30", -1, 1241},
    {Caption, "BitBtn31", -1, 1242}, {Caption, "Panel81", -1, 599}, {Caption, "Button1", -1, 368},
    // Shipping tab TabOtgr
    {Caption, "Label157", -1, 426}, {Caption, "Label158", -1, 453},
    // Order list panel Panel18
    {Hint, "ToolButton_save_server", -1, 1085}, {Hint, "ToolButton_load_server", -1, 1086},
    {Hint, "Tool_add_polotno", -1, 1628}, {Hint, "SpeedButton1", -1, 453},
    {Hint, "Tool1С_1", -1, 1305}, {Hint, "ToolButton_insert_zak", -1, 519},
    {Hint, "ToolButtonupdate_order", -1, 1580}, {Hint, "ToolButton31", -1, 1607},
    // Orders tab TabInput
    {Hint, "ToolButton42", -1, 1107}, {Hint, "ToolButton24", -1, 1085},
    {Hint, "ToolButton13", -1, 1086}, {Hint, "InsertZakazButton", -1, 519},
    {Hint, "ToolButtonLoadOrder", -1, 520}, {Hint, "ToolButtonSaveOrder", -1, 521},
    {Hint, "ToolButtonDeleteOrder", -1, 523}, {Hint, "Tool1С", -1, 1305},
    {Hint, "ToolButtonCopyOrder", -1, 522},
    // Construction tab TabBaseForm
    {Hint, "ToolCutCone", -1, 1259}, {Hint, "ToolButton109", -1, 1284},
    {Hint, "ToolButton30", -1, 1600}, {Hint, "ToolImportFromAuto", -1, 1139},
    {Hint, "ToolButton64", -1, 371}, {Hint, "ToolButton54", -1, 372},
    {Hint, "ToolButton62", -1, 373}, {Hint, "ToolButton16", -1, 1046}, {Hint, "ToolUndo", -1, 351},
    {Hint, "ToolRedo", -1, 352}, {Hint, "ToolButton33", -1, 353}, {Hint, "ToolButton53", -1, 355},
    {Hint, "ToolButton97", -1, 356}, {Hint, "ToolLineBase", -1, 357},
    {Hint, "ToolButton100", -1, 358}, {Hint, "ToolButton8", -1, 360},
    {Hint, "ButtonReDraw", -1, 547}, {Hint, "ToolButton106", -1, 1330},
    {Hint, "ToolButton110", -1, 1331}, {Hint, "ToolButton111", -1, 1332},
    // Shapes tab TabDopForms
    {Hint, "ToolButton41", -1, 1111}, {Hint, "ToolButton15", -1, 1051},
    {Hint, "ToolUndo3", -1, 351}, {Hint, "ToolRedo3", -1, 352}, {Hint, "ToolButton78", -1, 353},
    {Hint, "ToolButton28", -1, 362}, {Hint, "ToolButton36", -1, 363},
    {Hint, "ToolButton48", -1, 364}, {Hint, "ToolButton45", -1, 356}, {Hint, "ToolLine3", -1, 357},
    {Hint, "ToolButton99", -1, 359}, {Hint, "ComboBoxMash", -1, 366},
    {Hint, "ToolButton79", -1, 559}, {Hint, "ToolButton80", -1, 560},
    {Hint, "ToolButton81", -1, 561}, {Hint, "ToolButton82", -1, 562},
    {Hint, "ToolButton83", -1, 563}, {Hint, "ToolButton85", -1, 564},
    {Hint, "ToolButton86", -1, 565}, {Hint, "ToolButton87", -1, 566},
    {Hint, "ToolButton88", -1, 567}, {Hint, "ToolButton90", -1, 568},
    {Hint, "ToolButton91", -1, 569}, {Hint, "ToolButton92", -1, 570},
    {Hint, "ToolButton93", -1, 571}, {Hint, "ToolButton94", -1, 572},
    {Hint, "ToolButton67", -1, 573}, {Hint, "ToolButton95", -1, 574},
    {Hint, "ToolButton7", -1, 575}, {Hint, "ToolButton108", -1, 1330},
    // Multi-texture tab TabMulti
    {Hint, "ToolButton20", -1, 353},
    // Cutting tab TabSquare
    {Hint, "ToolUndo2", -1, 351}, {Hint, "ToolRedo2", -1, 352}, {Hint, "ToolLine2", -1, 357},
    {Hint, "ToolButton40", -1, 353}, {Hint, "ComboBox2", -1, 366}, {Hint, "ToolCurv", -1, 576},
    // Mounting tab TabForms and its element pages
    {Hint, "ToolButton37", -1, 353}, {Hint, "ToolTrub", -1, 44}, {Hint, "ToolSvet", -1, 40},
    {Hint, "ToolLustr", -1, 42}, {Hint, "ToolLustrK", -1, 43}, {Hint, "ToolSplit", -1, 45},
    {Hint, "ToolFan", -1, 315}, {Hint, "ToolAlarm", -1, 316}, {Hint, "ToolTrans", -1, 317},
    {Hint, "ToolDiff", -1, 318}, {Hint, "Toolkarn", -1, 319}, {Hint, "ToolWall", -1, 320},
    {Hint, "ToolMebel", -1, 321}, {Hint, "ToolWallBold", -1, 322}, {Hint, "ToolZaklad", -1, 323},
    {Hint, "ToolRazm", -1, 46}, {Hint, "ToolUndo1", -1, 351}, {Hint, "ToolRedo1", -1, 352},
    {Hint, "ToolLine", -1, 357}, {Hint, "ToolMontDel", -1, 466}, {Hint, "ComboBox1", -1, 366},
    // Print tab TabPrint
    {Hint, "ToolPrint", -1, 509}, {Hint, "ToolButton58", -1, 510}, {Hint, "ToolButton60", -1, 511},
    {Hint, "ToolButton112", -1, 1337}, {Hint, "ComboBox3", -1, 366},
    {Hint, "ToolButton98", -1, 781},
    // Calculation tab TabCalc
    {Hint, "ToolButton76", -1, 1122}, {Hint, "ToolButton72", -1, 1099},
    {Hint, "ToolButton69", -1, 1123},
    // Invoices tab TabSchet
    {Hint, "SpeedButton2", -1, 453}, {Hint, "ToolButton_new_invoice", -1, 1191},
    {Hint, "ToolButton_del_invoice", -1, 1192},
    // Top level of the main menu MainMenu1
    {MenuCaption, "N60", -1, 1587}, {MenuCaption, "menu_orders", -1, 546},
    {MenuCaption, "N18", -1, 383}, {MenuCaption, "MenuSclad", -1, 392},
    {MenuCaption, "N15", -1, 395}, {MenuCaption, "N36", -1, 398}, {MenuCaption, "N2", -1, 404},
    {MenuCaption, "N4", -1, 407}, {MenuCaption, "MenuCalc", -1, 552},
    {MenuCaption, "MenuPlanning", -1, 396},
    // Under menu_orders (orders)
    {MenuCaption, "menu_new_zak", -1, 519}, {MenuCaption, "menu_load_zak", -1, 520},
    {MenuCaption, "menu_save_zak", -1, 521}, {MenuCaption, "menu_copy_zak", -1, 522},
    {MenuCaption, "menu_del_zak", -1, 523}, {MenuCaption, "N6", -1, 409},
    // Under N18 (reference data)
    {MenuCaption, "android1", -1, 1289}, {MenuCaption, "MenuChageFakt", -1, 1449},
    {MenuCaption, "MenuBounds", -1, 1432}, {MenuCaption, "MenuFakt", -1, 384},
    {MenuCaption, "N9", -1, 385}, {MenuCaption, "N19", -1, 386}, {MenuCaption, "N56", -1, 387},
    {MenuCaption, "N57", -1, 388}, {MenuCaption, "N22", -1, 389}, {MenuCaption, "N26", -1, 390},
    {MenuCaption, "N66", -1, 1014}, {MenuCaption, "N67", -1, 1015}, {MenuCaption, "N24", -1, 391},
    {MenuCaption, "prices1", -1, 393}, {MenuCaption, "N14", -1, 394},
    {MenuCaption, "Menu_image_db", -1, 1608},
    // Under N15 (archive)
    {MenuCaption, "N16", -1, 402}, {MenuCaption, "N17", -1, 403},
    // Under N36 (documents)
    {MenuCaption, "N37", -1, 399}, {MenuCaption, "N58", -1, 400}, {MenuCaption, "N38", -1, 401},
    {MenuCaption, "N59", -1, 1578}, {MenuCaption, "N39", -1, 1579},
    // Under N2 (analytics)
    {MenuCaption, "N61", -1, 971}, {MenuCaption, "N29", -1, 1336}, {MenuCaption, "N3", -1, 405},
    {MenuCaption, "N20", -1, 406},
    // Under MenuPlanning (planning)
    {MenuCaption, "menu_plan_prod", -1, 1001}, {MenuCaption, "menu_plan_mount", -1, 1000},
    // Under N60 (help)
    {MenuCaption, "N63", -1, 1588}, {MenuCaption, "N64", -1, 1589},
    {MenuCaption, VideoChannelMenuItem, -1, 1590}, {MenuCaption, "N5", -1, 408},
    // Context menu PopupMenu2 of the order list grid DBGrid1
    {MenuCaption, "Menu_calc_reload", -1, 1220}, {MenuCaption, "N52", -1, 1085},
    {MenuCaption, "N54", -1, 1097}, {MenuCaption, "menupopup_load_server", -1, 1086},
    {MenuCaption, "Menu_add_polotno", -1, 1628}, {MenuCaption, "menupopup_new_zak", -1, 519},
    {MenuCaption, "menupopup_load_zak", -1, 520}, {MenuCaption, "menupopup_save_zak", -1, 521},
    {MenuCaption, "MenuItem1", -1, 402}, {MenuCaption, "email1", -1, 1052},
    {MenuCaption, "Menu_print_pack", -1, 1337}, {MenuCaption, "Menu_export_1c", -1, 1305},
    {MenuCaption, "menupopup_copy_zak", -1, 522}, {MenuCaption, "N50", -1, 523},
    {MenuCaption, "menu_brak", -1, 1333},
    // Captions built from a text and a fixed ending, or fixed in every slot
    {Caption, "Label140", -1, 413, ":"}, {Caption, "Label4", -1, 427, ":"},
    {Caption, "Label10", -1, 428, ":"}, {Caption, "Label307", -1, 1609, ":"},
    {Caption, "Label115", -1, 1626, ":"}, {Caption, "Label184", -1, 1627, ":"},
    {Caption, "Label5", -1, 430, ":"}, {Caption, "Label9", -1, 431, ":"},
    {Caption, "Label11", -1, 432, ":"}, {Caption, "LabelSAng", -1, 337, ":"},
    {Caption, "Label308", -1, 214, "\n", 711},
    {Caption, "BitBtn21", -1, -1, "OK"},
    {Caption, "LabelPogr", -1, -1, "Error: 0%"},
    {Caption, "LabelShov", -1, -1, ""},

    // Column titles, by position (the field shown there in the comment)
    {ColumnTitle, "DBGrid19", 0, 1245}, // koplate
    {ColumnTitle, "DBGrid19", 1, 1203}, // numschet
    {ColumnTitle, "DBGrid19", 2, 603}, // nik
    {ColumnTitle, "DBGrid19", 3, 604}, // clientname
    {ColumnTitle, "DBGrid19", 4, 1247}, // schetdate
    {ColumnTitle, "DBGrid19", 5, 527}, // allprice
    {ColumnTitle, "DBGrid19", 6, 524}, // nameopl
    {ColumnTitle, "DBGrid19", 7, 1248}, // ost_sol
    {ColumnTitle, "DBGrid19", 8, 1249}, // dateopl
    {ColumnTitle, "DBGrid18", 0, 1249}, // opldate
    {ColumnTitle, "DBGrid18", 1, 527}, // allprice
    {ColumnTitle, "DBGrid18", 2, 952}, // primall
    {ColumnTitle, "DBGrid17", 0, 603}, // nik
    {ColumnTitle, "DBGrid17", 1, 604}, // company
    {ColumnTitle, "DBGrid2", 0, 1203}, // numschet
    {ColumnTitle, "DBGrid2", 1, 628}, // schetdate
    {ColumnTitle, "DBGrid2", 2, 427}, // nik
    {ColumnTitle, "DBGrid2", 3, 428}, // clientname
    {ColumnTitle, "DBGrid2", 4, 524}, // nameopl
    {ColumnTitle, "DBGrid2", 5, 1036}, // allprice
    {ColumnTitle, "DBGrid12", 0, 1113}, // namecompout
    {ColumnTitle, "DBGrid12", 1, 1676}, // LOst
    {ColumnTitle, "DBGrid12", 2, 1675}, // SOst
    {ColumnTitle, "DBGrid12", 3, 1117}, // sprice
    {ColumnTitle, "DBGrid10", 0, 1113}, // namecomp
    {ColumnTitle, "DBGrid10", 1, 1117}, // sprice
    {ColumnTitle, "DBGrid5", 0, 1113}, // namecomp
    {ColumnTitle, "DBGrid5", 1, 1677}, // LOst
    {ColumnTitle, "DBGrid5", 2, 1117}, // price
    {ColumnTitle, "DBGrid21", 0, 1113}, // namecomp
    {ColumnTitle, "DBGrid21", 1, 1117}, // sprice
    {ColumnTitle, "DBGrid11", 0, 1113}, // namecomp
    {ColumnTitle, "DBGrid11", 1, 1167}, // sprice
    {ColumnTitle, "DBGrid11", 2, 1196}, // uroven
    {ColumnTitle, "DBGrid1", 0, 628}, // ZakDate
    {ColumnTitle, "DBGrid1", 1, 427}, // Nik
    {ColumnTitle, "DBGrid1", 2, 457}, // Verszak
    {ColumnTitle, "DBGrid1", 3, 455}, // ordersdata

    // Lists whose items are replaced in place (their other items stay)
    {Item, "ComboBoxort_direction", 0, 1296}, {Item, "ComboBoxort_direction", 1, 1301},
    {Item, "ComboBoxFopl", 1, 625}, {Item, "ComboBoxFopl", 2, 626}, {Item, "ComboBoxFopl", 3, 627},
    {Item, "ComboBox7", 0, 1207}, {Item, "ComboBox7", 1, 1208}, {Item, "ComboBox7", 2, 1209},
    {Item, "CheckBoxDealer", 0, 1126}, {Item, "CheckBoxDealer", 1, 1125},
    {Item, "DBComboBox1", 0, 625}, {Item, "DBComboBox1", 1, 626}, {Item, "DBComboBox1", 2, 627},
    {Item, "DBLookupComboBox4", 0, 414}, {Item, "DBLookupComboBox4", 1, 415},
    {Item, "DBLookupComboBox4", 2, 416},
    {Item, "RadioGroupF1", 0, 333}, {Item, "RadioGroupF1", 1, 334},
    {Item, "RadioGroupF2_1", 0, 333}, {Item, "RadioGroupF2_1", 1, 334},
    {Item, "RadioGroupF3", 0, 333}, {Item, "RadioGroupF3", 1, 334},
    {Item, "RadioGroupF4", 0, 333}, {Item, "RadioGroupF4", 1, 334},
    {Item, "RadioGroupF5", 0, 333}, {Item, "RadioGroupF5", 1, 334},
    {Item, "RadioGroupF6", 0, 333}, {Item, "RadioGroupF6", 1, 334},
    {Item, "RadioGroupF7", 0, 333}, {Item, "RadioGroupF7", 1, 334},
    {Item, "RadioGroupF8", 0, 333}, {Item, "RadioGroupF8", 1, 334},
    {Item, "RadioGroupF10", 0, 333}, {Item, "RadioGroupF10", 1, 334},
    {Item, "RadioGroupF11", 0, 333}, {Item, "RadioGroupF11", 1, 334},
    {Item, "RadioGroupF12", 0, 333}, {Item, "RadioGroupF12", 1, 334},
    {Item, "RadioGroupF14", 0, 333}, {Item, "RadioGroupF14", 1, 334},
    {Item, "RadioGroupF2", 0, 349}, {Item, "RadioGroupF2", 1, 350},
    {Item, "RadioGroupF11_1", 0, 349}, {Item, "RadioGroupF11_1", 1, 350},
    {Item, "ComboBox5", 0, 529}, {Item, "ComboBox5", 1, 530}, {Item, "ComboBox5", 2, 531},
    {Item, "DBComboBox2", 0, 539}, {Item, "DBComboBox2", 1, 540}, {Item, "DBComboBox2", 2, 541},
    {Item, "DBComboBox2", 3, 542}, {Item, "DBComboBox2", 4, 543}, {Item, "DBComboBox2", 5, 544},
    {Item, "DBComboBox2", 6, 545},
    {Item, "ComboSearch", 0, 553}, {Item, "ComboSearch", 1, 554}, {Item, "ComboSearch", 2, 555},
    {Item, "ComboSearch", 3, 556}, {Item, "ComboSearch", 4, 557}, {Item, "ComboSearch", 5, 558},
    {Item, "ComboSearch", 6, 1047}, {Item, "ComboSearch", 7, 1048}, {Item, "ComboSearch", 8, 1049},
    {Item, "ComboSearch", 9, 1129}, {Item, "ComboSearch", 10, 434}, {Item, "ComboSearch", 11, 1581},
    {Item, "ComboSearch", 12, 1629},
    {Item, "RadioPolotn", 0, 938}, {Item, "RadioPolotn", 1, 939}, {Item, "RadioPolotn", 2, 940},
    {Item, "RadioPolotn", 3, 941}, {Item, "RadioPolotn", 4, 942},
    {Item, "ComboMirror", 0, 381}, {Item, "ComboMirror", 1, 380},
    {Item, "ComboMirror1", 0, 381}, {Item, "ComboMirror1", 1, 380},
    {Item, "ComboMirror2", 0, 381}, {Item, "ComboMirror2", 1, 380},
    // The box shows the text of its item 0 (set after the items)
    {BoxText, "ComboBoxort_direction", -1, 1296},

    // Status bar and the two open dialogs
    {StatusPanel, "StatusBar1", 0, 451},
    {DialogFilter, "OpenDialog", 0, 617},
    {DialogFilter, "OpenDialog2", 1, 1606},
};

// The place in the array is the only record of which item a number belongs to: 1226 stands at
// index 2 and so is the third item. Reordering the numbers would give the same choice a different
// meaning wherever the selected position is used. The element type and size are deduced as
// std::array<int, 4>, so adding a number needs no separate count to be corrected.
constexpr std::array ZeroCoordTexts{1224, 1225, 1226, 1227};
// Deduced as std::array<int, 3>, a different type from the array above. The two can share one
// table only because the FilledList member that receives them does not fix a length. The numbers
// happen to run on from 37 to 39, but they are written out so that an item can take a text from
// elsewhere in the table without a change to the code that walks the list.
constexpr std::array SeamReferenceTexts{37, 38, 39};

// Each row pairs a list component with all the text numbers of its items, where an Item entry in
// Assignments names a single position and leaves the neighbours as they are. Neither component
// here has Item entries in Assignments, so the two tables do not compete for the same list and may
// be applied in either order. Keep it that way: a list described in both places would depend on
// which table is walked last. The arrays have to stay declared above this table, which uses them
// as initialisers.
const FilledList FilledLists[] = {
    {"Combotype_zero_coord", ZeroCoordTexts},
    {"RadioShovP", SeamReferenceTexts},
};

using enum VisibilityTarget;

// Control covers menu items as well as widgets: MenuPlanning and N36, which are MenuCaption
// entries in Assignments, are plain Control here. TabPage and GridColumn are kept apart because a
// page or a column is addressed through its owner, and a grid column also needs its position.
// Those positions count as the ColumnTitle entries do: DBGrid12 columns 1 and 2 are the ones
// titled 1676 and 1675, and DBGrid5 column 1 is the one titled 1677. If a column is inserted or
// moved in either grid, the titles and these rows must change together.
const VisibilityEntry ShownForRussian[] = {
    {Control, "MenuPlanning"}, {Control, "Menu_orderKO"}, {Control, "N22"}, {Control, "N26"},
    {Control, "N36"}, {Control, "N55"}, {Control, "N29"}, {Control, "N40"}, {Control, "N41"},
    {Control, "N43"}, {Control, "N7"}, {Control, "N8"}, {Control, "N44"}, {Control, "N32"},
    {Control, "N33"}, {Control, "N45"}, {Control, "N46"}, {Control, "MenuZP"},
    {Control, "Menu_otch_spec_zak"}, {Control, "Menuoplotch"},
    {Control, "Label134"}, {Control, "Panel93"}, {Control, "DBCheckBox2"}, {Control, "BitBtn45"},
    {Control, "ComboBoxid_comp"}, {Control, "BitBtn5"}, {Control, "BitBtn11"},
    {TabPage, "TabOtgr"}, {TabPage, "TabSpis"},
    {GridColumn, "DBGrid12", 1}, {GridColumn, "DBGrid12", 2}, {GridColumn, "DBGrid5", 1},
};

// This is not the mirror image of ShownForRussian, so neither list can be derived from the other.
// Twelve entries occur in both, among them MenuPlanning, N36 and the page TabOtgr. menu_error_spis
// and Label229 occur only here, while N22, N26, TabSpis and the three grid columns occur only in
// the list above. When a component has to follow the language in both directions, it needs an
// entry in each table; adding it to one covers one direction only.
const VisibilityEntry HiddenForOtherSlots[] = {
    {Control, "MenuPlanning"}, {Control, "Menu_orderKO"}, {Control, "N36"}, {Control, "N29"},
    {Control, "N41"}, {Control, "MenuZP"}, {Control, "menu_error_spis"},
    {Control, "Label229"}, {Control, "DBCheckBox2"}, {Control, "BitBtn45"},
    {Control, "ComboBoxid_comp"}, {Control, "BitBtn5"}, {Control, "BitBtn11"},
    {TabPage, "TabOtgr"},
};

// The entries have the same form as Assignments and go through AssignmentValue in the same way,
// but they form a table of their own because the caller sets them after FillLanguageTable. None of
// these components appears in Assignments, so the two tables never overwrite each other's
// captions. The seven DBGrid15 rows cover positions 0 to 6 without a gap. Some numbers serve
// twice: 1344 is both the caption of Label116 and the title of column 5, and 1640 both the title
// of column 3 and the caption of Label20, so editing such a text changes both places.
const TextAssignment FillCaptionTable[] = {
    {Caption, "Label120", -1, 1637}, // title of the write-off tab
    {Caption, "Label116", -1, 1344},
    {Caption, "BitBtn20", -1, 35},
    {Caption, "BitBtn51", -1, 1638},
    {ColumnTitle, "DBGrid15", 0, 628},  // datespis
    {ColumnTitle, "DBGrid15", 1, 1639}, // numpart
    {ColumnTitle, "DBGrid15", 2, 301},  // namecomp
    {ColumnTitle, "DBGrid15", 3, 1640}, // Lprezerv
    {ColumnTitle, "DBGrid15", 4, 1371}, // Lrezerv
    {ColumnTitle, "DBGrid15", 5, 1344}, // Lspisan
    {ColumnTitle, "DBGrid15", 6, 967},  // namesclad
    {Caption, "TabSheet16", -1, 1186},
    {Caption, "Label301", -1, 1363},
    {Caption, "Label20", -1, 1640},
};

} // namespace

// Joins up to three optional parts in a fixed order: the text, the literal tail, the second text.
// For {Caption, "Label140", -1, 413, ":"} the result is text 413 followed by a colon; for
// {Caption, "BitBtn21", -1, -1, "OK"} it is just "OK" in whatever language. Only the numbers and
// the tail of the entry are read. Target, component name and position play no part, so finding the
// component and choosing which of its properties to set is left to the caller, and the same
// function serves captions, hints, titles and items alike.
QString AssignmentValue(const TextAssignment &entry, const TextTable &table) {
  // Starts out empty and the parts are appended to it, so a part that is absent needs no
  // placeholder and leaves no stray separator. An entry with no part at all would give an empty
  // string rather than an error.
  QString value;
  // The test is >= 0 and not > 0 because 0 is an ordinary text number: the fallback in
  // FillLanguageTable starts counting there. A negative number, written as -1 in the tables, means
  // that the entry has no table text, as for BitBtn21, LabelPogr and LabelShov, whose captions
  // consist of the tail alone. Looking the number up without this test would ask the table for
  // text -1.
  if (entry.text >= 0)
    value = table.text(entry.text);
  // The pointer is tested, not the length, so a null tail means there is none, while "" is a tail
  // that adds nothing. LabelShov uses the second form: number -1 and tail "" yield an empty
  // caption, which states in the table that the label is to be blank. The literal is decoded as
  // UTF-8, so a tail may contain characters outside ASCII as long as this source file is compiled
  // with that encoding. It is appended as written in every slot and is not translated.
  if (entry.tail)
    value += QString::fromUtf8(entry.tail);
  // The second text comes after the tail, which makes the tail a separator when both are present.
  // Label308 is the one entry that uses it: text 214, a line break, then text 711, so its caption
  // has two parts on separate lines. A second text given without a tail would follow the first
  // with nothing between them. Entries that end before this member rely on the default that
  // TextAssignment gives it, which has to be negative for the test to skip them; a default of 0
  // would append text 0 to nearly every caption.
  if (entry.text2 >= 0)
    value += table.text(entry.text2);
  // The string is handed over as joined, with no trimming and no check that a text was found. An
  // empty result can be intended, as for LabelShov, or come from an empty text in the table, and
  // the caller cannot tell the two apart from the value. For a DialogFilter entry this is still
  // the stored "description|patterns" form; turning it into the name filters of a Qt dialog is the
  // job of NameFiltersFromFilterText.
  return value;
}

// The span is a view of the static array, not a copy, so it costs nothing to fetch, stays valid
// for as long as the program runs and gives read-only access. Its length comes from the array
// itself, and a new row is picked up without any count to maintain. Walk it from front to back:
// the box text of ComboBoxort_direction is meant to be set after the items of that list. The
// values depend on the table passed to AssignmentValue, so after a change of language the entries
// have to be evaluated again.
std::span<const TextAssignment> MainFormAssignments() { return Assignments; }
// These lists are not part of MainFormAssignments, so a caller that walks only that span leaves
// Combotype_zero_coord and RadioShovP without their texts. The rows carry bare text numbers with
// no tail or second text, so AssignmentValue does not apply to them; each number is looked up in
// the text table directly.
std::span<const FilledList> MainFormFilledLists() { return FilledLists; }
// Returns the same list whatever the current slot is. The function does not look at the language,
// so the caller has to decide that the slot is Russian before applying it. An entry says only
// which component is concerned; that it is to be shown follows from the list it stands in.
std::span<const VisibilityEntry> MainFormShownForRussian() { return ShownForRussian; }
// The counterpart for slots other than Russian, again without a check of its own. Since the entry
// type is shared with the list above and holds no shown or hidden flag, mixing up the two calls
// would compile and reverse the effect. Going from one language to another, a component named in
// only one of the lists is not brought back by the other.
std::span<const VisibilityEntry> MainFormHiddenForOtherSlots() { return HiddenForOtherSlots; }
// Meant to be walked once FillLanguageTable has finished, because the strings are read from the
// table at the moment AssignmentValue is called. Evaluated earlier, a caption would show the text
// from before the fill, and in slots 2 to 7 possibly an empty one that the English or Russian
// fallback had yet to replace. The fill does not set these captions itself, so a repeated fill,
// such as the one in ApplyStartupIniTexts, calls for walking this span again.
std::span<const TextAssignment> FillCaptions() { return FillCaptionTable; }

} // namespace vls
