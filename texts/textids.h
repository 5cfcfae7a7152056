#pragma once

#include "texts/textid.h"

// The interface texts the code asks for, by name. Each name says what its text
// is (from the English slot); the comment shows that text. A new text gets its
// line here, in number order, and its texts in every slot of resources/texts;
// the code fetches it by name, never by number. texts_builtin_test checks that
// each name stands for a text of the table and that no number has two names.
namespace vls::txt {

// clang-format off
inline constexpr TextId InTotal{0};  // In Total :
inline constexpr TextId Angles{1};  // Angles:
inline constexpr TextId Area{2};  // Area:
inline constexpr TextId Perimeter{3};  // Perimeter:
inline constexpr TextId Curves{4};  // Curves:
inline constexpr TextId Cuts{5};  // Cuts:
inline constexpr TextId AddIns{6};  // Add-ins:
inline constexpr TextId OrdersPartsNoLonger{7};  // Orders of parts that are no longer in the drawing were left uncha...
inline constexpr TextId RoomBuiltLengthsWritten{9};  // The room built from the lengths to be written differs from th...
inline constexpr TextId OrderDrawingChangedElsewhere{10};  // The order's drawing was changed elsewhere; the joined c...
inline constexpr TextId TrianglesSidesError{14};  // Triangles sides error
inline constexpr TextId SetErrors{15};  // are set with errors
inline constexpr TextId ConstructionError{16};  // Construction Error:
inline constexpr TextId ImportsError{17};  // Imports error
inline constexpr TextId DataError{18};  // Data error
inline constexpr TextId DateTimesSetError{19};  // Date-times set error
inline constexpr TextId LastAngle{20};  // Last angle-
inline constexpr TextId Angle{21};  // Angle
inline constexpr TextId Degree{22};  // Degree
inline constexpr TextId ParallelImport{23};  // Parallel
inline constexpr TextId Perpendicular{24};  // Perpendicular
inline constexpr TextId Left{25};  // Left
inline constexpr TextId Right{26};  // Right
inline constexpr TextId Cm{27};  // cm
inline constexpr TextId SeamCenterSide{29};  // Seam from the center of the side
inline constexpr TextId PiecesMaterialCenterSide{30};  // Pieces of material from the center of the side
inline constexpr TextId SeamCenterFigure{33};  // Seam from the center of the figure
inline constexpr TextId ClothCentreFigure{34};  // Cloth from the centre of the figure
inline constexpr TextId Accept{35};  // Accept
inline constexpr TextId Accepted{36};  // Accepted
inline constexpr TextId SeamSide{37};  // Seam from the side
inline constexpr TextId Lamp{40};  // Lamp
inline constexpr TextId Relative{41};  // Relative to
inline constexpr TextId CeilingMountedChandelier{42};  // Ceiling-mounted chandelier
inline constexpr TextId ChandelierHook{43};  // Chandelier on a hook
inline constexpr TextId EdgingPipe{44};  // Edging of the pipe
inline constexpr TextId Split{45};  // Split
inline constexpr TextId FittingDimensions{46};  // Fitting dimensions
inline constexpr TextId CeilingMountedChandelierRound{49};  // Ceiling-mounted chandelier (round)
inline constexpr TextId RemoveAddIns{51};  // Remove add-ins?
inline constexpr TextId Information{52};  // Information
inline constexpr TextId DeleteOrder{53};  // Delete order?
inline constexpr TextId Exit{55};  // Exit
inline constexpr TextId Triangle{62};  // Triangle
inline constexpr TextId Rectangle{63};  // Rectangle
inline constexpr TextId Parallelogram{64};  // Parallelogram
inline constexpr TextId Trapezium{65};  // Trapezium
inline constexpr TextId Segment{66};  // Segment
inline constexpr TextId CutCorner{67};  // Cut corner
inline constexpr TextId Circle{68};  // Circle
inline constexpr TextId Polygon{69};  // Polygon
inline constexpr TextId Ellipse{70};  // Ellipse
inline constexpr TextId Rhomb{71};  // Rhomb
inline constexpr TextId RemovedAngle{72};  // Removed angle
inline constexpr TextId CrossingAnotherLevel{73};  // Crossing to another level from
inline constexpr TextId Shift{74};  // Shift
inline constexpr TextId ShiftContour{75};  // Shift contour
inline constexpr TextId RotationContour{76};  // Rotation contour
inline constexpr TextId PolygonPoints{77};  // Polygon by points
inline constexpr TextId Points{78};  // Points
inline constexpr TextId Image{80};  // Image
inline constexpr TextId RoundAngle{81};  // Round angle
inline constexpr TextId ShiftSide{82};  // Shift of the side
inline constexpr TextId CrossingAnotherLevelContour{83};  // Crossing to another level by contour from
inline constexpr TextId Delete{85};  // Delete?
inline constexpr TextId AlreadyDefined{89};  // already defined
inline constexpr TextId ClientAlreadyDefined{90};  // - client already defined
inline constexpr TextId CreateNewOne{91};  // Create a new one?
inline constexpr TextId OverPeriod{103};  // over the period from
inline constexpr TextId OnCompany{104};  // on company
inline constexpr TextId VisibleStock{106};  // visible
inline constexpr TextId InvisibleStock{107};  // invisible
inline constexpr TextId TotalStock{112};  // total
inline constexpr TextId TextureNotDefined{124};  // texture is not defined
inline constexpr TextId ErrorMinimization{125};  // error minimization
inline constexpr TextId SidesNotDefine{126};  // Sides not define
inline constexpr TextId WrongData{127};  // wrong data
inline constexpr TextId BadDataFile{134};  // Bad data file
inline constexpr TextId TrianglesDataError{139};  // triangles data error
inline constexpr TextId IndentNotDefine{140};  // Indent not define
inline constexpr TextId DataErrorShapes{141};  // data error
inline constexpr TextId ArcLengthMustLarger{142};  // The arc length must be larger than the chord
inline constexpr TextId ArcHeightLengthMust{143};  // The arc height or length must be defined
inline constexpr TextId RadiusMustDefine{144};  // Radius must be define
inline constexpr TextId PointsQuantityNotDefined{146};  // Points quantity not defined
inline constexpr TextId PointsQuantityNotDefinedShapes{147};  // Points quantity not defined
inline constexpr TextId ImageNotDefine{148};  // Image not define
inline constexpr TextId RectangleError{149};  // Rectangle error
inline constexpr TextId CheckAddInsList{150};  // Check add-ins in list
inline constexpr TextId ErrorTexturesDatabase{152};  // Error in textures database
inline constexpr TextId RectanglesSidesError{153};  // Rectangles sides error
inline constexpr TextId WidthEditor{155};  // Width=
inline constexpr TextId Height{156};  // Height=
inline constexpr TextId SaveChanges{158};  // Save changes?
inline constexpr TextId PartPrint{160};  // Part
inline constexpr TextId ChoicePartList{161};  // Choice a Part from the list
inline constexpr TextId SelectTextureColor{162};  // Select texture and color
inline constexpr TextId OrdersPartsAlreadyExist{166};  // Orders for the parts already exist. Overwrite them?
inline constexpr TextId OrdersNotCreated{168};  // Orders not created
inline constexpr TextId ErrorContourPartRuns{169};  // Error: the contour of a part runs counter-clockwise! Continue?
inline constexpr TextId CheckPartsPointsFigure{170};  // Check parts points on figure (3 at the least). Button Parts...
inline constexpr TextId Contour{173};  // Contour
inline constexpr TextId NewContour{174};  // New Contour
inline constexpr TextId SelectPoint{175};  // Select point
inline constexpr TextId Query{176};  // Query
inline constexpr TextId SideAB{177};  // Side AB=
inline constexpr TextId InputNew{178};  // , input new=
inline constexpr TextId AllDimensionsConvertedAll{179};  // All dimensions will be converted and all inner contours r...
inline constexpr TextId ContourNotDefined{180};  // Contour not defined
inline constexpr TextId SelectPointContour{181};  // select point
inline constexpr TextId GridWidth{182};  // Grid width=
inline constexpr TextId InputNewContour{183};  // , input new=
inline constexpr TextId OrderStock{184};  // Order
inline constexpr TextId CompanyOrders{186};  // Company
inline constexpr TextId AddressPrint{187};  // Address
inline constexpr TextId PhonePrint{188};  // Phone
inline constexpr TextId TextureColor{189};  // Texture/Color
inline constexpr TextId Multitextures{190};  // Multitextures
inline constexpr TextId Harpoon{191};  // Harpoon
inline constexpr TextId Measurements{192};  // Measurements[
inline constexpr TextId AddInsPrint{193};  // Add-ins(
inline constexpr TextId Production{194};  // PRODUCTION
inline constexpr TextId AnglesPrint{195};  // *Angles
inline constexpr TextId AreaPrint{196};  // *Area
inline constexpr TextId PerimeterPrint{197};  // *Perimeter
inline constexpr TextId Figure{199};  // Figure
inline constexpr TextId ClientsSignature{200};  // Clients signature
inline constexpr TextId Parts{201};  // Parts
inline constexpr TextId Part{202};  // Part
inline constexpr TextId OrdersNumber{203};  // Orders number
inline constexpr TextId AnglesEditor{205};  // Angles
inline constexpr TextId AreaPlanning{206};  // Area
inline constexpr TextId Material{207};  // Material
inline constexpr TextId SolderingSides{208};  // Soldering sides
inline constexpr TextId CoordinatesTexts{214};  // Coordinates
inline constexpr TextId MountingDraft{215};  // Mounting draft
inline constexpr TextId ToReports{223};  // to
inline constexpr TextId NameNeworderdialog{226};  // Name
inline constexpr TextId CurvesPrint{239};  // Curves
inline constexpr TextId CutsPrint{243};  // Cuts
inline constexpr TextId DraftOrders{244};  // Draft
inline constexpr TextId Error{247};  // Error:
inline constexpr TextId AddInsCut{248};  // Add-ins:
inline constexpr TextId UnableCreateFolder{254};  // Unable to create folder
inline constexpr TextId Order{261};  // Order:
inline constexpr TextId Date{262};  // Date:
inline constexpr TextId InterruptingOperation{265};  // Interrupting the operation.
inline constexpr TextId FinishingCurrentExchange{266};  // Finishing the current exchange...
inline constexpr TextId CloudService{267};  // Cloud service
inline constexpr TextId CertificateAuthorityFileCA{273};  // Certificate authority file (CA)
inline constexpr TextId ChangesWaitingUploadNot{278};  // Changes waiting for upload were not overwritten: %1
inline constexpr TextId ErrorSendingEmail{280};  // Error sending the email
inline constexpr TextId InvalidEmailAddress{281};  // Invalid email address: %1
inline constexpr TextId FillField{282};  // Fill in the field “%1”
inline constexpr TextId CloseProgramInstallNew{283};  // Close the program and install the new version from the file %1
inline constexpr TextId NewVersionFilePage{284};  // New version: the file %1 on the page %2
inline constexpr TextId SetupFile{287};  // Setup file
inline constexpr TextId SetupSigningKeyBase64{288};  // Setup signing key (Base64)
inline constexpr TextId TextReplaced{289};  // “;” in a text replaced by “,”: %1
inline constexpr TextId DatabaseReplicationCodeNot{293};  // The database replication code is not set: enter it in th...
inline constexpr TextId ParametersLoading{300};  // Parameters loading...
inline constexpr TextId NameCatalog{301};  // Name
inline constexpr TextId Units{302};  // Units
inline constexpr TextId PriceStock{303};  // Price
inline constexpr TextId Registration{305};  // Registration
inline constexpr TextId DatabasesLoading{307};  // Databases loading
inline constexpr TextId DatabasesLoadingShell{309};  // Databases loading
inline constexpr TextId WrongPassword{311};  // Wrong password
inline constexpr TextId UserUnregistered{312};  // User is unregistered
inline constexpr TextId FiveLoginAttemptsFailed{313};  // Five login attempts failed; the program closes. Start it ag...
inline constexpr TextId ErrorsDatabasesLoading{314};  // Errors of Databases Loading
inline constexpr TextId Fan{315};  // Fan
inline constexpr TextId Alarm{316};  // Alarm
inline constexpr TextId Transformer{317};  // Transformer
inline constexpr TextId Speaker{318};  // Speaker
inline constexpr TextId Ledge{319};  // Ledge
inline constexpr TextId SoftWall{320};  // Soft-Wall
inline constexpr TextId Furniture{321};  // Furniture
inline constexpr TextId HardWall{322};  // Hard-Wall
inline constexpr TextId FixingPart{323};  // Fixing part
inline constexpr TextId WidthTexts{327};  // Width
inline constexpr TextId CmEditor{329};  // cm
inline constexpr TextId Apply{332};  // Apply
inline constexpr TextId LengthTexts{335};  // Length
inline constexpr TextId AngleEditor{336};  // Angle
inline constexpr TextId CoordinatesEditor{338};  // Coordinates
inline constexpr TextId SpotlightsGroup{341};  // Spotlights group
inline constexpr TextId RemoveAllDimensions{346};  // Remove all the dimensions
inline constexpr TextId MountingNotes{347};  // Mounting notes
inline constexpr TextId Undo{351};  // Undo
inline constexpr TextId Redo{352};  // Redo
inline constexpr TextId ShowHideGrid{353};  // Show/hide the grid
inline constexpr TextId Rotation{355};  // Rotation
inline constexpr TextId Mirror{356};  // Mirror
inline constexpr TextId Ruler{357};  // Ruler
inline constexpr TextId Combodraft{358};  // Combodraft
inline constexpr TextId ThreeDDraft{359};  // 3D Draft
inline constexpr TextId RemoveAll{360};  // Remove all
inline constexpr TextId Add{362};  // Add
inline constexpr TextId Edit{363};  // Edit
inline constexpr TextId Remove{364};  // Remove
inline constexpr TextId GridPitch{365};  // Grid pitch
inline constexpr TextId Scale{366};  // Scale
inline constexpr TextId Cancel{367};  // Cancel
inline constexpr TextId OK{368};  // OK
inline constexpr TextId ContourEditorViews{371};  // Contour editor
inline constexpr TextId EllipticForm{372};  // Elliptic form
inline constexpr TextId BaseRectangle{373};  // Base rectangle
inline constexpr TextId QuestionsAnglesIntExt{374};  // Questions to the angles(int./ext.)
inline constexpr TextId SidesDiagonals{375};  // Sides and Diagonals
inline constexpr TextId Design{376};  // Design
inline constexpr TextId Lengths{377};  // Lengths
inline constexpr TextId Offcut{378};  // % offcut
inline constexpr TextId Cutting{379};  // Cutting:
inline constexpr TextId CuttingFaceSide{380};  // Cutting on face-side
inline constexpr TextId CuttingBackSide{381};  // Cutting on back-side
inline constexpr TextId CuttingDescription{382};  // Cutting description
inline constexpr TextId Databases{383};  // Databases
inline constexpr TextId TexturesImport{385};  // Textures Import
inline constexpr TextId UsersPrint{389};  // Users
inline constexpr TextId Branches{390};  // Branches
inline constexpr TextId TexturesStorage{392};  // Textures Storage
inline constexpr TextId Prices{393};  // Prices
inline constexpr TextId ClientsOrders{394};  // Clients
inline constexpr TextId Archive{395};  // Archive
inline constexpr TextId Documents{398};  // Documents
inline constexpr TextId Contract{399};  // Contract
inline constexpr TextId AddArchive{402};  // Add to archive
inline constexpr TextId ExtractFromArchive{403};  // Extract from archive
inline constexpr TextId OrdersStates{406};  // Orders states
inline constexpr TextId SettingsOrders{407};  // Settings
inline constexpr TextId AboutProgram{408};  // About program
inline constexpr TextId ExitCatalog{409};  // Exit
inline constexpr TextId Plan{410};  // Plan
inline constexpr TextId ManufNum{411};  // Manuf.Num
inline constexpr TextId AgrNum{412};  // Agr.Num
inline constexpr TextId NameOrders{413};  // Name
inline constexpr TextId Visible{414};  // visible
inline constexpr TextId Invisible{415};  // invisible
inline constexpr TextId WithoutHarpoon{416};  // without harpoon
inline constexpr TextId DimensionsTexts{417};  // Dimensions
inline constexpr TextId OrdersOrders{418};  // Orders
inline constexpr TextId PrintMulti{422};  // Print
inline constexpr TextId SearchCriteria{426};  // Search criteria
inline constexpr TextId ClientClients{427};  // Client
inline constexpr TextId Company{428};  // Company
inline constexpr TextId MontageAddress{429};  // Montage Address
inline constexpr TextId City{430};  // City
inline constexpr TextId Phone{431};  // Phone
inline constexpr TextId EMailOrders{432};  // E-mail
inline constexpr TextId ByOrdersNumber{433};  // By orders number
inline constexpr TextId ByCompany{435};  // By company
inline constexpr TextId DatabaseExport{436};  // Database export
inline constexpr TextId ExportFolder{437};  // Export folder
inline constexpr TextId ExportPeriod{438};  // Export for the period from
inline constexpr TextId ToAccounting{439};  // to
inline constexpr TextId N1CExport{440};  // 1C export
inline constexpr TextId XMLExport{441};  // XML export
inline constexpr TextId ColourMulti{443};  // Colour
inline constexpr TextId StretchCeilingsSystem{444};  // Stretch Ceilings System
inline constexpr TextId M2{445};  // m2
inline constexpr TextId M{446};  // m
inline constexpr TextId By{447};  // By
inline constexpr TextId Search{453};  // Search
inline constexpr TextId Texture{454};  // Texture
inline constexpr TextId Comment{455};  // Comment
inline constexpr TextId OrderOrders{456};  // Order
inline constexpr TextId Number{457};  // Number
inline constexpr TextId HarpoonOrders{458};  // Harpoon
inline constexpr TextId Multitexture{459};  // Multitexture
inline constexpr TextId CommentPlanning{460};  // Comment
inline constexpr TextId PhoneOrders{461};  // Phone
inline constexpr TextId EMail{463};  // E-mail
inline constexpr TextId NonPaidOffcut{465};  // Non-paid offcut
inline constexpr TextId RemoveMountingsComponent{466};  // Remove mountings component
inline constexpr TextId TransversalTension{469};  // Transversal tension
inline constexpr TextId TextureEditor{475};  // Texture
inline constexpr TextId Width{476};  // Width
inline constexpr TextId PaymentArea{477};  // Payment area:
inline constexpr TextId Remnant{478};  // Remnant:
inline constexpr TextId AnglesCuttab{479};  // Angles
inline constexpr TextId TotalEditor{480};  // Total:
inline constexpr TextId Reuse{481};  // Reuse:
inline constexpr TextId PayableRemnant{482};  // Payable remnant:
inline constexpr TextId MaterialEditor{483};  // Material:
inline constexpr TextId ShiftEditor{484};  // Shift
inline constexpr TextId Longitudinal{485};  // longitudinal
inline constexpr TextId AllowanceSeams{486};  // Allowance for Seams
inline constexpr TextId Perpendicularly{487};  // Perpendicularly
inline constexpr TextId Parallel{488};  // Parallel
inline constexpr TextId Fax{490};  // Fax
inline constexpr TextId FigurePrint{491};  // Figure
inline constexpr TextId DraftPrint{492};  // Draft
inline constexpr TextId PartsPrint{495};  // Parts
inline constexpr TextId CoordinatesPrint{496};  // Coordinates
inline constexpr TextId Guarantee{497};  // Guarantee
inline constexpr TextId MountingPlanCaption{498};  // Mounting (the plan of the mountings)
inline constexpr TextId Diagonals{499};  // Diagonals
inline constexpr TextId ShowCoordinates{502};  // Show the coordinates
inline constexpr TextId FromTheAngle{503};  // From the angle
inline constexpr TextId Next{505};  // Next
inline constexpr TextId Previous{506};  // Previous
inline constexpr TextId ShowTheCoordinates{508};  // Show the coordinates
inline constexpr TextId Print{509};  // Print
inline constexpr TextId PrintSettings{510};  // Print settings
inline constexpr TextId SaveFile{511};  // Save to the file
inline constexpr TextId DimensionsCoordinates{512};  // Dimensions to the "Coordinates"
inline constexpr TextId N1CExportFileIni{515};  // 1C export file|*.ini|1C XML export file|*.xml
inline constexpr TextId NoExportFolderChosen{516};  // No export folder has been chosen.
inline constexpr TextId ExportFolderDoesNot{517};  // The export folder does not exist: %1
inline constexpr TextId FileNotWritten{518};  // The file %1 was not written: %2
inline constexpr TextId NewOrder{519};  // New order
inline constexpr TextId LoadOrderFile{520};  // Load the order from the file
inline constexpr TextId SaveOrderFile{521};  // Save the order to the file
inline constexpr TextId CopyOrder{522};  // Copy the order
inline constexpr TextId RemoveOrder{523};  // Remove the order
inline constexpr TextId Payment{524};  // Payment
inline constexpr TextId Invoice{526};  // Invoice
inline constexpr TextId AmountOrders{527};  // Amount
inline constexpr TextId State{528};  // State
inline constexpr TextId Unpaid{529};  // unpaid
inline constexpr TextId Paid{530};  // paid
inline constexpr TextId Underpaid{531};  // underpaid
inline constexpr TextId ShipmentMounting{532};  // Shipment/Mounting
inline constexpr TextId PlannedOrders{534};  // Planned
inline constexpr TextId Fact{535};  // Fact
inline constexpr TextId Installer{537};  // Installer
inline constexpr TextId SelfShipment{539};  // self-shipment
inline constexpr TextId Auto{540};  // auto
inline constexpr TextId TransportCompany{541};  // transport-company
inline constexpr TextId Mounting{542};  // mounting
inline constexpr TextId Shipment{543};  // shipment
inline constexpr TextId MainOffice{544};  // Main-office
inline constexpr TextId AddOffice{545};  // Add-office
inline constexpr TextId Construction{547};  // Construction
inline constexpr TextId Calculation{552};  // Calculation
inline constexpr TextId RectangleEditor{559};  // Rectangle
inline constexpr TextId SegmentEditor{560};  // Segment
inline constexpr TextId CutAngle{561};  // Cut angle
inline constexpr TextId RoundAngleEditor{562};  // Round angle
inline constexpr TextId DeleteAngle{563};  // Delete angle
inline constexpr TextId CircleEditor{564};  // Circle
inline constexpr TextId EllipseEditor{565};  // Ellipse
inline constexpr TextId PolygonEditor{566};  // Polygon
inline constexpr TextId TriangleEditor{567};  // Triangle
inline constexpr TextId CrossingToAnotherLevelBy{568};  // Crossing to another level by contour
inline constexpr TextId CrossingToAnotherLevel{569};  // Crossing to another level
inline constexpr TextId ShiftRotationEditor{570};  // Shift,Rotation
inline constexpr TextId PolygonByPoints{571};  // Polygon by points
inline constexpr TextId InsertImage{572};  // Insert image
inline constexpr TextId AddPoint{573};  // Add point
inline constexpr TextId AddCut{574};  // Add cut
inline constexpr TextId AddCurve{575};  // Add curve
inline constexpr TextId CurvesDefinition{576};  // Curves definition
inline constexpr TextId CurvesEditor{577};  // Curves
inline constexpr TextId SetAll{578};  // Set all
inline constexpr TextId Clear{579};  // Clear
inline constexpr TextId PayDate{589};  // Pay.Date
inline constexpr TextId Solving{590};  // Solving
inline constexpr TextId TexturesLoading{591};  // Textures loading
inline constexpr TextId ChoiceTexture{592};  // Choice a texture
inline constexpr TextId ReplaceBy{593};  // Replace by
inline constexpr TextId ColorsLoading{594};  // Colors loading
inline constexpr TextId Replace{596};  // Replace by
inline constexpr TextId OrderTexture{597};  // The order's Texture is
inline constexpr TextId OrderColor{598};  // The order's Color is
inline constexpr TextId Clients{599};  // Clients
inline constexpr TextId SearchClient{600};  // Search by client
inline constexpr TextId OrderClient{601};  // The order's client is
inline constexpr TextId OrderCompany{602};  // , the order's company is
inline constexpr TextId ClientClientwindows{603};  // Client
inline constexpr TextId CompanyClientwindows{604};  // Company
inline constexpr TextId AddClient{609};  // Add the client
inline constexpr TextId UserName{610};  // User name
inline constexpr TextId CompanyClients{611};  // Company
inline constexpr TextId ClientGroup{612};  // Client's Group
inline constexpr TextId AddOrdersArchive{613};  // Add the orders to the archive
inline constexpr TextId TransferAllOrdersArchive{614};  // Transfer all the orders to the archive
inline constexpr TextId ToOtchform{615};  // to
inline constexpr TextId From{616};  // from
inline constexpr TextId FileVelunarisVlqFile{617};  // File Velunaris|*.vlq|File MovraDesigner2|*.kq2|File Zendarick|...
inline constexpr TextId TexturesDatabaseVelunaris2{619};  // Textures database Velunaris 2|*.ziz
inline constexpr TextId AddOrder{620};  // Add an order
inline constexpr TextId Cash{625};  // cash
inline constexpr TextId BankTransfer{626};  // bank's transfer
inline constexpr TextId Card{627};  // by card
inline constexpr TextId DatePickers{628};  // Date
inline constexpr TextId Settings{629};  // Settings
inline constexpr TextId ShowDimensions{647};  // Show the dimensions
inline constexpr TextId TensionsFactor{661};  // Tensions factor
inline constexpr TextId NameClientwindows{665};  // Name
inline constexpr TextId UsersClients{673};  // Users
inline constexpr TextId Users{674};  // Users
inline constexpr TextId Profile{675};  // Profile
inline constexpr TextId ManagerPrint{676};  // Manager
inline constexpr TextId Dealer{677};  // Dealer
inline constexpr TextId UsersData{680};  // Users data
inline constexpr TextId NameClients{681};  // Name
inline constexpr TextId Numbers{682};  // Numbers
inline constexpr TextId ManufacturingNumber{683};  // Manufacturing number
inline constexpr TextId ClientsDatabase{684};  // Clients database
inline constexpr TextId ExportExcel{685};  // Export to Excel
inline constexpr TextId Client{687};  // By client
inline constexpr TextId DeleteClients{692};  // Delete
inline constexpr TextId LoadClients{693};  // Load
inline constexpr TextId DataAboutClient{695};  // Data about client
inline constexpr TextId Refresh{705};  // Refresh
inline constexpr TextId NameAdminwindows{706};  // Name
inline constexpr TextId OrdersDate{707};  // Orders date
inline constexpr TextId OverThePeriod{708};  // Over the period
inline constexpr TextId ExtractArchive{709};  // Extract from archive
inline constexpr TextId AddInsEditor{710};  // Add-ins
inline constexpr TextId FromThe{711};  // From the angle
inline constexpr TextId SideB{714};  // Side b
inline constexpr TextId BaseA{715};  // Base a
inline constexpr TextId SideC{716};  // Side c
inline constexpr TextId Dimensions{718};  // Dimensions
inline constexpr TextId Position{720};  // Position
inline constexpr TextId Out{721};  // Out
inline constexpr TextId Inside{722};  // Inside
inline constexpr TextId Cutout{723};  // Cutout
inline constexpr TextId ArcsLength{731};  // Arcs length
inline constexpr TextId HeightH{732};  // Height h
inline constexpr TextId ChordL1{733};  // Chord l1
inline constexpr TextId TypeDimensions{741};  // Type dimensions
inline constexpr TextId AssignAll{755};  // Assign all
inline constexpr TextId Indent{760};  // Indent
inline constexpr TextId ShiftRotation{763};  // Shift, Rotation
inline constexpr TextId Mirroring{781};  // Mirroring
inline constexpr TextId DraftNotDefined{784};  // Draft not defined!
inline constexpr TextId LoadingOrders{794};  // Loading from orders
inline constexpr TextId Draft{795};  // Draft
inline constexpr TextId Loading{796};  // Loading
inline constexpr TextId ScaleBy{797};  // Scale by
inline constexpr TextId ShiftX{798};  // Shift X
inline constexpr TextId ShiftY{799};  // Shift Y
inline constexpr TextId ImagesDatabase{800};  // Images database
inline constexpr TextId LoadImageFile{801};  // Load the image from a file
inline constexpr TextId OrderCopying{802};  // Order copying
inline constexpr TextId OrdersNumberCreated{803};  // Orders number will be created
inline constexpr TextId ExtendedNumber{804};  // Extended number
inline constexpr TextId NewShell{806};  // new
inline constexpr TextId ProducedShell{809};  // produced
inline constexpr TextId StatusText{814};  // Status
inline constexpr TextId SortingParameters{817};  // Sorting parameters
inline constexpr TextId OrdersFiler{826};  // Orders filer
inline constexpr TextId ReportsForming{828};  // Reports forming
inline constexpr TextId ByCompanyReports{829};  // By company
inline constexpr TextId AllCompanies{830};  // by all companies
inline constexpr TextId OverPeriodReports{831};  // Over period
inline constexpr TextId NewOrders{832};  // By new orders
inline constexpr TextId OrdersTakenProduction{833};  // By orders taken to the production
inline constexpr TextId ProducedOrders{834};  // By produced orders
inline constexpr TextId ConstructedOrders{835};  // By constructed orders
inline constexpr TextId ShippedOrders{836};  // By shipped orders
inline constexpr TextId CalculationsTemplate{837};  // Calculations template
inline constexpr TextId Load{838};  // Load
inline constexpr TextId New{839};  // New
inline constexpr TextId CalculationOrderAlreadyExists{840};  // The Calculation for order already exists
inline constexpr TextId Template{841};  // Template
inline constexpr TextId DraftLoading{842};  // Draft loading
inline constexpr TextId Scaling{843};  // Scaling:
inline constexpr TextId ActualSize{845};  // Actual size
inline constexpr TextId PointSide{846};  // Point on the side
inline constexpr TextId Side{847};  // Side
inline constexpr TextId IndentViews{848};  // Indent
inline constexpr TextId PrintSettingsPrint{851};  // Print settings
inline constexpr TextId Font{852};  // Font
inline constexpr TextId Printer{860};  // Printer
inline constexpr TextId WarrantyPackage{865};  // Warranty package
inline constexpr TextId Data{866};  // Data
inline constexpr TextId PointsIndex{867};  // Points index
inline constexpr TextId MainContour{868};  // Main contour
inline constexpr TextId ContoursEditor{869};  // Contours editor
inline constexpr TextId ContoursPoints{870};  // Contours points
inline constexpr TextId EditPoint{871};  // Edit the point
inline constexpr TextId NewContourContour{872};  // New contour
inline constexpr TextId NewContourPoint{873};  // New contour's point
inline constexpr TextId LoadFigure{875};  // Load the figure
inline constexpr TextId ScaleDimensions{876};  // Scale the dimensions
inline constexpr TextId AssignGridWidth{877};  // Assign grid width
inline constexpr TextId GridsScaleFigure{878};  // Grids scale by figure
inline constexpr TextId SaveChangesOrder{879};  // Save the changes in the order
inline constexpr TextId OrdersDraftNewContour{880};  // Orders draft and new contour have not same points quantity
inline constexpr TextId OrdersDraftNewContourMust{881};  // Orders draft and new contour must have same points quantity
inline constexpr TextId EditExistingDimensions{882};  // Edit existing dimensions
inline constexpr TextId DraftNotDefinedView3d{901};  // Draft not defined
inline constexpr TextId Floor{902};  // Floor
inline constexpr TextId Walls{903};  // Walls
inline constexpr TextId MountingComponents{904};  // Mounting components
inline constexpr TextId CreateOrdersParts{905};  // Create orders for parts
inline constexpr TextId LongitudinalTension{906};  // Longitudinal tension
inline constexpr TextId AdditionalPoints{907};  // Additional points
inline constexpr TextId UnableRefreshData{908};  // Unable refresh data
inline constexpr TextId UnableRefreshDataEditor{909};  // Unable refresh data
inline constexpr TextId ShiftPointMustLonger{910};  // The Shift from a point must be longer 1 cm
inline constexpr TextId ChoiceLineListEdit{911};  // Choice a line in the list for edit
inline constexpr TextId ChoiceSoftWallList{912};  // Choice the "Soft wall" in the list for edit
inline constexpr TextId ChoicePointList{913};  // Choice a point from the list
inline constexpr TextId AllPointsMainContour{915};  // All points of the main contour will be changed for good! Conti...
inline constexpr TextId TensionBelow5Above{916};  // A tension below 5% or above 15% is set! Continue?
inline constexpr TextId NumberSignText{919};  // #
inline constexpr TextId DeleteMountingElement{920};  // Delete a mounting element?
inline constexpr TextId ImageBMPBmpImage{921};  // Image BMP|*.bmp|Image JPG|*.jpg
inline constexpr TextId ManufactNum{922};  // Manufact. Num
inline constexpr TextId CompanyDocuments{923};  // Customer
inline constexpr TextId Transversal{925};  // transversal
inline constexpr TextId LongitudinalPrint{926};  // longitudinal
inline constexpr TextId FaxOrderNo{927};  // Fax Order No.
inline constexpr TextId Sheet2{928};  // sheet 2
inline constexpr TextId ViewFaceSide{929};  // View on face-side
inline constexpr TextId ViewBackSide{930};  // View on back-side
inline constexpr TextId Sheet{931};  // Sheet
inline constexpr TextId CoordinatesTable{938};  // Coordinates in table
inline constexpr TextId Comments{952};  // Comments
inline constexpr TextId AllOrders{959};  // all orders
inline constexpr TextId AllCompaniesReports{960};  // all companies
inline constexpr TextId Orders{961};  // orders
inline constexpr TextId Suppliers{964};  // Suppliers
inline constexpr TextId Dealers{968};  // Dealers
inline constexpr TextId AgreementsNum{969};  // Agreements num.
inline constexpr TextId AgreementsDate{970};  // Agreements date
inline constexpr TextId AllManagers{972};  // By all managers
inline constexpr TextId AllDepartments{973};  // By all departments
inline constexpr TextId Manager{974};  // By manager
inline constexpr TextId Department{975};  // By department
inline constexpr TextId InProduction{984};  // In production
inline constexpr TextId Produced{986};  // Produced
inline constexpr TextId ClientDatabase{990};  // Client from database
inline constexpr TextId NewClient{991};  // New client
inline constexpr TextId AddIntoClientsDatabase{992};  // Add into clients database
inline constexpr TextId CuttingNotPrepared{993};  // Cutting not prepared
inline constexpr TextId UnsolvedAngles{995};  // Unsolved angles:
inline constexpr TextId Coordinates{996};  // Coordinates:
inline constexpr TextId WriteOff{997};  // Write-off
inline constexpr TextId AddNewOrder{998};  // Add a new order
inline constexpr TextId Invoices{999};  // Invoices
inline constexpr TextId Productions{1001};  // Productions
inline constexpr TextId AddInvoice{1002};  // Add invoice
inline constexpr TextId DeleteInvoice{1003};  // Delete invoice
inline constexpr TextId ManufDatePlan{1004};  // Manuf. date (plan):
inline constexpr TextId TotalCeiling{1005};  // Total for ceiling
inline constexpr TextId Components{1006};  // Components
inline constexpr TextId TotalComponents{1007};  // Total for components
inline constexpr TextId Installation{1008};  // Installation
inline constexpr TextId TotalInstallation{1009};  // Total for Installation
inline constexpr TextId Authorization{1010};  // Authorization
inline constexpr TextId Login{1011};  // Login
inline constexpr TextId Password{1012};  // Password
inline constexpr TextId UpdateServerData{1022};  // Update server data
inline constexpr TextId TotalOrder{1026};  // Total for Order
inline constexpr TextId InvoiceNo{1027};  // Invoice No
inline constexpr TextId Ceiling{1030};  // Ceiling
inline constexpr TextId Technology{1031};  // Technology
inline constexpr TextId ComponentsDocuments{1034};  // Components
inline constexpr TextId TotalReports{1036};  // Total
inline constexpr TextId InvoiceCreated{1039};  // Invoice has been created
inline constexpr TextId ShipmentCreated{1040};  // Shipment has been created
inline constexpr TextId DeliveryNoteAlreadyExists{1041};  // The delivery note already exists
inline constexpr TextId CutRoll{1046};  // Cut from Roll
inline constexpr TextId Measures{1050};  // Measures
inline constexpr TextId ExportContourOrder{1051};  // Export a contour in order
inline constexpr TextId SendOrdersEmail{1052};  // Send orders email
inline constexpr TextId Email{1053};  // Email To
inline constexpr TextId Theme{1054};  // Theme
inline constexpr TextId Message{1055};  // Message
inline constexpr TextId FromSync{1056};  // From
inline constexpr TextId SenderEmail{1057};  // Sender Email
inline constexpr TextId SmtpServer{1058};  // SMTP server
inline constexpr TextId PortSmtpServer{1059};  // Port of SMTP Server
inline constexpr TextId LoginServerAccount{1060};  // Login server account
inline constexpr TextId ServerAccountPassword{1061};  // Server account password
inline constexpr TextId Measurer{1063};  // Measurer
inline constexpr TextId StatusChange{1075};  // Status change
inline constexpr TextId ChangingOrderStatus{1076};  // Changing the order status
inline constexpr TextId UploadDataServer{1085};  // Upload data on server
inline constexpr TextId DownloadDataServer2{1086};  // Download data from server
inline constexpr TextId ErrorConnectionServer{1092};  // Error of connection with the server
inline constexpr TextId RemoveUpdateStatus{1097};  // Remove update status
inline constexpr TextId Send{1098};  // Send
inline constexpr TextId ExportOfficeProgram{1099};  // Export to the office program
inline constexpr TextId UploadDataOnServer{1100};  // Upload data on server
inline constexpr TextId UploadPart{1101};  // Upload: part
inline constexpr TextId DownloadData{1102};  // Download data
inline constexpr TextId DownloadDataServer{1103};  // Download data from server
inline constexpr TextId DataProcessing{1105};  // Data processing
inline constexpr TextId Levels{1106};  // *Levels
inline constexpr TextId Reason{1108};  // Reason
inline constexpr TextId ResponsiblePerson{1109};  // Responsible person
inline constexpr TextId DateDefect{1110};  // Date defect
inline constexpr TextId ContourEditor{1111};  // Contour editor
inline constexpr TextId Name{1113};  // Name
inline constexpr TextId Unit{1114};  // Unit
inline constexpr TextId Amount{1115};  // Amount
inline constexpr TextId Total{1116};  // Total
inline constexpr TextId Price{1117};  // Price
inline constexpr TextId NoConsignment{1119};  // No.consignment
inline constexpr TextId PriceUpdate{1122};  // Price update
inline constexpr TextId CalculationOfficeProgram{1123};  // Calculation in office-program
inline constexpr TextId Calculate{1124};  // Calculate
inline constexpr TextId TradePrice{1125};  // Trade price
inline constexpr TextId RetailPrice{1126};  // Retail price
inline constexpr TextId GypsumFiberSheet{1127};  // Gypsum fiber sheet
inline constexpr TextId ShowColors{1128};  // Show Colors
inline constexpr TextId ConnectionError{1132};  // Connection error
inline constexpr TextId PartsUndefined{1133};  // Parts undefined
inline constexpr TextId Arc{1134};  // Arc
inline constexpr TextId Spline{1135};  // Spline
inline constexpr TextId NotEnoughBasePoints{1137};  // Not enough base points
inline constexpr TextId ImportAutoCAD{1139};  // Import from AutoCAD
inline constexpr TextId UnableImportPolyLine{1140};  // Unable import a PolyLine
inline constexpr TextId ManualCapturePoints{1141};  // Manual Capture Points
inline constexpr TextId AutomaticCapturePoints{1142};  // Automatic Capture of Points
inline constexpr TextId AddPoints{1143};  // Add Points
inline constexpr TextId EditPointMouse{1144};  // Edit Point with Mouse
inline constexpr TextId AddArc{1145};  // Add Arc
inline constexpr TextId EditArcMouse{1146};  // Edit Arc with Mouse
inline constexpr TextId FirstPointX{1147};  // First Point X
inline constexpr TextId LastPointX{1148};  // Last Point X
inline constexpr TextId SecondPointX{1149};  // Second Point X
inline constexpr TextId AmountArcPoints{1150};  // Amount Arc Points
inline constexpr TextId SplineControlPoints{1151};  // Spline Control Points
inline constexpr TextId NumberPointsSpline{1152};  // Number of points on the spline
inline constexpr TextId Retail{1165};  // Retail
inline constexpr TextId Wholesale{1166};  // Wholesale
inline constexpr TextId Value{1167};  // Value
inline constexpr TextId AddingNewTexturesDatabase{1170};  // Adding new in textures database
inline constexpr TextId DeletingLocked{1171};  // Deleting locked
inline constexpr TextId DeleteItemStock{1175};  // Delete Item?
inline constexpr TextId OnCeilingFilm{1176};  // On the ceiling (film), %
inline constexpr TextId OnCeilingExtraCharge{1177};  // On the ceiling with extra charge, %
inline constexpr TextId OnComponents{1178};  // On components, %
inline constexpr TextId OnMountingWorks{1179};  // On mounting works, %
inline constexpr TextId AllOrderPrec{1180};  // On all order, prec.
inline constexpr TextId OnOrderAbsolute{1181};  // On order, absolute
inline constexpr TextId PricesXls{1182};  // \prices.xls
inline constexpr TextId SearchName{1184};  // Search by name
inline constexpr TextId CeilingCalc{1185};  // Ceiling
inline constexpr TextId RM{1188};  // r.m.
inline constexpr TextId Pc{1189};  // pc.
inline constexpr TextId DeleteAll{1190};  // Delete all
inline constexpr TextId OperationAvailableOrdersStatus{1197};  // The operation is available for orders with a status...
inline constexpr TextId DeleteItem{1198};  // Delete Item
inline constexpr TextId CanNotRecalculateCustom{1199};  // Can not recalculate custom order, return the status or edi...
inline constexpr TextId Editing{1200};  // Editing
inline constexpr TextId StorehouseShipment{1201};  // Storehouse shipment
inline constexpr TextId InvoicesNo{1203};  // Invoices No
inline constexpr TextId EasyView{1205};  // Easy view
inline constexpr TextId SearchInvoiceNo{1207};  // search by invoice No
inline constexpr TextId SearchClient2{1208};  // search by client
inline constexpr TextId SearchCompany{1209};  // search by company
inline constexpr TextId AddOrder2{1210};  // Add order
inline constexpr TextId Subtotal{1212};  // Subtotal
inline constexpr TextId GrandTotal{1213};  // Grand total
inline constexpr TextId PartsSizes{1214};  // Parts sizes
inline constexpr TextId C{1217};  // C-
inline constexpr TextId Warehouse{1221};  // By warehouse
inline constexpr TextId AllWarehouses{1222};  // By all warehouses
inline constexpr TextId OriginLeftBottom{1224};  // Origin of left bottom
inline constexpr TextId OriginLeftUpper{1225};  // Origin of left upper
inline constexpr TextId OriginRightUpper{1226};  // Origin of right upper
inline constexpr TextId OriginRightBottom{1227};  // Origin of right bottom
inline constexpr TextId BeginningBalance{1228};  // Beginning balance
inline constexpr TextId DebtIncrease{1229};  // Debt increase
inline constexpr TextId DebtReduction{1230};  // Debt reduction
inline constexpr TextId FormPayment{1231};  // By form of payment
inline constexpr TextId BalanceBeginningDate{1232};  // Balance at beginning date
inline constexpr TextId OverallBalance{1234};  // Overall balance
inline constexpr TextId InspectionReport{1235};  // Inspection Report
inline constexpr TextId PaymentReportFinance{1236};  // Payment Report
inline constexpr TextId ShowOnlyDebtors{1237};  // Show only debtors
inline constexpr TextId FilterOrdersClient{1238};  // Filter orders by client
inline constexpr TextId Check{1239};  // Check
inline constexpr TextId ShowUnpaid{1240};  // Show unpaid
inline constexpr TextId Payment2{1241};  // Payment
inline constexpr TextId RemoveSignPayment{1242};  // Remove the sign of payment
inline constexpr TextId Prepayment2{1243};  // Prepayment
inline constexpr TextId SetSignPayment{1244};  // Set the sign of payment
inline constexpr TextId Payment3{1245};  // In payment
inline constexpr TextId DateInvoice{1247};  // Date of invoice
inline constexpr TextId ResidueStock{1248};  // Residue
inline constexpr TextId PaymentsDate{1249};  // Payments date
inline constexpr TextId Prepayment{1250};  // Prepayment
inline constexpr TextId Refund{1251};  // Refund
inline constexpr TextId PaymentsForm{1252};  // Payments form
inline constexpr TextId Balance{1255};  // Balance
inline constexpr TextId ClientsBalance{1256};  // Clients Balance
inline constexpr TextId Cone{1259};  // Cone
inline constexpr TextId Photoprint{1260};  // Photoprint
inline constexpr TextId ShowPhotoprint{1261};  // Show Photoprint
inline constexpr TextId DateInvalid{1262};  // Date is invalid
inline constexpr TextId SetFormPayment{1263};  // Set a form of payment
inline constexpr TextId UnablePayInvoices{1264};  // Unable to pay the invoices of different clients
inline constexpr TextId Debit{1265};  // Debit
inline constexpr TextId PaymentExceedsAmount{1266};  // Payment exceeds the amount of the invoice. Resume?
inline constexpr TextId PaymentLessTotal{1267};  // Payment less the total invoice. Resume?
inline constexpr TextId HighlightInvoicesPayment{1268};  // Highlight invoices to payment
inline constexpr TextId PaymentCannotBeZero{1269};  // Payment can not be 0
inline constexpr TextId RemoveMarkPayment{1270};  // Remove the mark on payment?
inline constexpr TextId SetMarkPayment{1271};  // Set a mark of payment?
inline constexpr TextId Export{1272};  // Export
inline constexpr TextId PayFinance{1274};  // Pay
inline constexpr TextId UnableOpenFile{1280};  // Unable to open file
inline constexpr TextId Measure{1282};  // Measure
inline constexpr TextId StepStepConstruction{1284};  // Step by step construction
inline constexpr TextId SetAllAngles90{1286};  // Set all angles 90 grad?
inline constexpr TextId Angles90{1287};  // Angles 90
inline constexpr TextId UploadingSuccess{1290};  // Uploading success!
inline constexpr TextId ConnectionsError{1291};  // Connections error!
inline constexpr TextId CreateOrder{1292};  // Create an order
inline constexpr TextId Spending{1293};  // Spending
inline constexpr TextId PayBalance{1294};  // Pay balance
inline constexpr TextId SelectDatabasePath{1295};  // Select the database path
inline constexpr TextId XYCounterclockwise{1296};  // XY - counterclockwise
inline constexpr TextId ViewAllOrders{1297};  // View all orders
inline constexpr TextId Center{1298};  // On center
inline constexpr TextId TechnologyApply{1299};  // Technology "Apply"
inline constexpr TextId XYClockwise{1301};  // XY - clockwise
inline constexpr TextId Export1C{1305};  // Export 1C
inline constexpr TextId ProductionMadeShippedDefects{1309};  // %1 (%2 in production or made, %3 shipped, %4 defects)...
inline constexpr TextId ProcessedMadeProductionTotal{1310};  // %1 (%2 processed, %3 made or in production). Total %4...
inline constexpr TextId MadeShippedTotalPay{1311};  // %1 (%2 made, %3 shipped). Total %4 (to pay %5) m2
inline constexpr TextId ThreeDDraftCouldNot{1326};  // The 3D draft could not be printed: %1
inline constexpr TextId NoPrinterAvailable{1327};  // no printer is available
inline constexpr TextId OpenGLPictureCouldNot{1328};  // the OpenGL picture could not be made
inline constexpr TextId ProjectorPacketNotSent{1329};  // Projector: the packet was not sent (%1)
inline constexpr TextId ShowHideDimensions{1330};  // Show/Hide dimensions
inline constexpr TextId BasePointShift{1331};  // Base point shift
inline constexpr TextId ShowLettersIndexesAngles{1332};  // Show letters or indexes of angles
inline constexpr TextId Defect{1333};  // Defect
inline constexpr TextId ReturnComponents{1334};  // Return of components
inline constexpr TextId Catalog{1335};  // Catalog
inline constexpr TextId PrintingMultiDocuments{1337};  // Printing multi-documents
inline constexpr TextId Balances{1338};  // Balances
inline constexpr TextId LinearMeters{1339};  // In linear meters
inline constexpr TextId SqMeters{1340};  // In sq. meters
inline constexpr TextId BlankText{1341};
inline constexpr TextId ToOrder{1343};  // To order
inline constexpr TextId WrittenOff{1344};  // Written Off
inline constexpr TextId Provider{1352};  // Provider
inline constexpr TextId Purchase{1354};  // Purchase
inline constexpr TextId Type{1363};  // Type
inline constexpr TextId Overrun{1365};  // Overrun
inline constexpr TextId Percentage{1366};  // Percentage
inline constexpr TextId ReserveStock{1371};  // Reserve
inline constexpr TextId SaveDataServer{1381};  // Save data to server
inline constexpr TextId MovementBetweenWarehouses{1383};  // Movement between warehouses
inline constexpr TextId BatchRollFilm{1394};  // Batch (roll) of the film
inline constexpr TextId MetersRoll{1395};  // Meters in a roll
inline constexpr TextId SafetyStockM{1396};  // Safety stock, m
inline constexpr TextId DefectM{1397};  // Defect, m
inline constexpr TextId DeliveryDate{1398};  // Delivery Date
inline constexpr TextId DateWriteOff{1399};  // Date of write-off
inline constexpr TextId ShippingCostPerRoll{1400};  // Shipping cost per roll
inline constexpr TextId PurchasePricePerM2{1402};  // Purchase price per m2
inline constexpr TextId RollNumber{1403};  // Roll Number
inline constexpr TextId ReservedM{1404};  // Reserved, m
inline constexpr TextId WrittenOffM{1405};  // Written off, m
inline constexpr TextId BalanceM{1406};  // Balance, m
inline constexpr TextId OverrunM{1407};  // Overrun, m
inline constexpr TextId HarpoonPart{1408};  // Harpoon Part
inline constexpr TextId SafetyStock{1409};  // safety stock
inline constexpr TextId PurchasePrice{1410};  // Purchase price
inline constexpr TextId CostDeliveryPerLot{1411};  // Cost of delivery per lot
inline constexpr TextId PlusText{1412};  // +
inline constexpr TextId BatchParts{1413};  // Batch of parts
inline constexpr TextId UnitStock{1414};  // Unit
inline constexpr TextId PurchasePricePerUnit{1415};  // Purchase price per unit
inline constexpr TextId Reserved{1416};  // Reserved
inline constexpr TextId MaterialConsumption{1417};  // Material consumption
inline constexpr TextId PrNo{1418};  // Pr-in No.
inline constexpr TextId TypeComponent{1420};  // Type of component
inline constexpr TextId CalculationsLinks{1432};  // Calculations links
inline constexpr TextId CalculationsLinksCatalog{1434};  // Calculations links
inline constexpr TextId ExpenditureStatementLinks{1435};  // Expenditure statement links
inline constexpr TextId NameBaseElement{1436};  // Name of the base element
inline constexpr TextId AmountCatalog{1437};  // Amount
inline constexpr TextId Nomenclature{1438};  // NOMENCLATURE
inline constexpr TextId QuantityPerUnitMeasurement{1439};  // Quantity per unit of measurement
inline constexpr TextId RoundResultDecimalPlace{1440};  // Round the result to the decimal place
inline constexpr TextId AddBaseElement{1441};  // Add base element
inline constexpr TextId AddingElement{1442};  // Adding element
inline constexpr TextId ListsInterchangeableTextures{1443};  // Lists of interchangeable textures
inline constexpr TextId ReplacementTextures{1445};  // Replacement textures
inline constexpr TextId AddList{1446};  // Add to list
inline constexpr TextId CreateList{1447};  // Create List
inline constexpr TextId CreatedLists{1450};  // Created Lists
inline constexpr TextId TexturesList{1451};  // Textures List
inline constexpr TextId No{1454};  // No
inline constexpr TextId CompositionBrigade{1462};  // Composition of the brigade
inline constexpr TextId PlanActual{1465};  // Plan/actual
inline constexpr TextId PlannedInstallersLoad{1466};  // Planned installers' load
inline constexpr TextId ActualInstallersLoad{1467};  // Actual installers' load
inline constexpr TextId PlanExecution{1468};  // Plan execution
inline constexpr TextId PlannedProductionLoad{1469};  // Planned production load
inline constexpr TextId ActualProductionLoad{1470};  // Actual production load
inline constexpr TextId DayAnalysis{1471};  // Day analysis
inline constexpr TextId PlannedPeriod{1472};  // Planned period from
inline constexpr TextId PeriodFrom{1473};  // Period from
inline constexpr TextId To{1474};  // to
inline constexpr TextId Month{1475};  // By month
inline constexpr TextId OrderNumberPlanning{1478};  // Order number
inline constexpr TextId ProductionNo{1479};  // Production No.
inline constexpr TextId AreaM2Planning{1480};  // Area, m2
inline constexpr TextId PayM2{1481};  // To pay, m2
inline constexpr TextId PlannedPlanwindow{1482};  // Planned
inline constexpr TextId InstalledPlan{1483};  // Installed on plan
inline constexpr TextId MadePlan{1484};  // Made on plan
inline constexpr TextId Shipped{1485};  // Shipped
inline constexpr TextId InputQuantityExceedsResiduals{1486};  // The input quantity exceeds the residuals. Cannot add?
inline constexpr TextId NotEnoughGoods{1487};  // Not enough goods
inline constexpr TextId UnableAddShippedSpecification{1488};  // Unable to add to the shipped specification
inline constexpr TextId ImpossibleAddSpecificationOne{1489};  // It is impossible to add the specification of one war...
inline constexpr TextId CreateNewWarehouseReceiving{1490};  // Create a new warehouse for receiving goods
inline constexpr TextId OrderSpecificationNotSaved{1491};  // The order of the specification is not saved on the serv...
inline constexpr TextId ThereNoNecessaryArticle{1492};  // There is no necessary article film in stock
inline constexpr TextId NumberComponentsExceedsBalance{1493};  // The number of components exceeds the balance.
inline constexpr TextId EditingNotPossible{1494};  // Editing not possible
inline constexpr TextId Time{1530};  // Time
inline constexpr TextId AllCatalogs{1531};  // For all catalogs
inline constexpr TextId AutoDimensionsImage{1532};  // Auto dimensions to the image
inline constexpr TextId PricesPriceListClient{1534};  // Prices are the price list of the client
inline constexpr TextId PricesDeterminedMainPrice{1535};  // Prices are determined by the main price
inline constexpr TextId LoadPlanwindow{1536};  // Load
inline constexpr TextId TotalPlanning{1537};  // Total
inline constexpr TextId Installed{1538};  // installed
inline constexpr TextId Planned{1539};  // planned
inline constexpr TextId DefectPlanning{1540};  // DEFECT
inline constexpr TextId PlannedInstalledTotalPay{1541};  // Planned: %1 (installed: %2). Total %3 (to pay %4) m2
inline constexpr TextId PlannedTotalPayM2{1542};  // Planned: %1. Total %2 (to pay %3) m2
inline constexpr TextId InstalledTotalPayM2{1543};  // Installed: %1. Total %2 (to pay %3) m2
inline constexpr TextId ProcessedProductionMadeShipped{1544};  // %1 (%2 processed, %3 in production or made, %4 ship...
inline constexpr TextId Update{1545};  // Update
inline constexpr TextId Download{1546};  // Download
inline constexpr TextId NewVersionProgramAvailable{1547};  // A new version of the program is available
inline constexpr TextId UpdatesFile{1548};  // Updates file:
inline constexpr TextId UpdateSync{1549};  // Update
inline constexpr TextId DownloadProcess{1551};  // Download process:
inline constexpr TextId UpdateVersion{1552};  // Update version?
inline constexpr TextId TextureChanged{1553};  // The texture has been changed!
inline constexpr TextId FoundMoreOptimalCutting{1554};  // Found a more optimal cutting according to the width of the...
inline constexpr TextId FoundMoreOptimalCut{1555};  // Found a more optimal cut by location - choose it Yes / No?
inline constexpr TextId FoundMoreOptimalNesting{1556};  // Found more optimal nesting — choose it Yes / No?
inline constexpr TextId MinimumAllowedLengthSet{1557};  // The minimum allowed length is set
inline constexpr TextId OrderMustBeProduced{1559};  // the order must have the status \"produced\"
inline constexpr TextId SelectShippingMethod{1560};  // Select shipping method
inline constexpr TextId PayReturnAccounts{1561};  // Pay in return accounts one by one!
inline constexpr TextId FilmSpecifiedArticleEnded{1564};  // The film of the specified article has ended in stock. Ch...
inline constexpr TextId PartsMultiTexturedCeiling{1565};  // Parts of a multi-textured ceiling are not processed
inline constexpr TextId OperationBlocked{1566};  // The operation is blocked
inline constexpr TextId OrderNotPaid{1567};  // Order not paid
inline constexpr TextId NoArrivalBalanceReturn{1568};  // There is no arrival balance to return
inline constexpr TextId Returned{1569};  // Returned:
inline constexpr TextId ThereNoBatchReturn{1572};  // There is no batch to return!
inline constexpr TextId PrintPackageNotFormed{1574};  // A print package is not formed. Set the flag in the print par...
inline constexpr TextId AddPrintPackage{1575};  // Add in a print package
inline constexpr TextId StructureLink{1576};  // Structure of link
inline constexpr TextId RefreshTablesData{1580};  // Refresh tables data
inline constexpr TextId SupportService{1589};  // Support service
inline constexpr TextId UpdatesNotFound{1591};  // Updates not found
inline constexpr TextId NextNumberOrder{1596};  // Next number of order=
inline constexpr TextId OrderNumber{1597};  // From order with number:
inline constexpr TextId RevolutePoints{1600};  // Revolute points
inline constexpr TextId UserLoginMustUnique{1602};  // User login must be unique!
inline constexpr TextId ImageFilesPngGif{1606};  // Image files (*.png,*.gif,*.bmp,*.ico,*.wmf,*.jpg,*.jpeg;)|*.png;*...
inline constexpr TextId OrdersFilter{1607};  // Orders filter
inline constexpr TextId Address{1609};  // Address
inline constexpr TextId Logo{1611};  // Logo
inline constexpr TextId ClientsDataOrder{1612};  // Clients data from order
inline constexpr TextId ClientDataNotStored{1615};  // Client data is not stored on the server! Save data in the Clie...
inline constexpr TextId DraftSelfIntersecting{1616};  // The Draft is self-intersecting!
inline constexpr TextId CompleteConstructionDeactivateSetting{1617};  // To Complete the Construction, deactivate the...
inline constexpr TextId ShiftWall{1621};  // Shift wall
inline constexpr TextId AngleCutout{1622};  // Angle cutout
inline constexpr TextId InstanceNotDefined{1623};  // Instance not defined
inline constexpr TextId CorrectErrors{1624};  // Correct errors?
inline constexpr TextId NoErrors{1625};  // no errors
inline constexpr TextId ClientsName{1626};  // Clients Name
inline constexpr TextId MountPhone{1627};  // Mount. Phone
inline constexpr TextId SetOrdersNumberServer{1631};  // Set orders number from server
inline constexpr TextId AutoDimensionsFrame{1632};  // Auto dimensions from the frame
inline constexpr TextId FromCenter{1633};  // from center
inline constexpr TextId DataWriteOffComponents{1637};  // Data on write-off of components
inline constexpr TextId ChangeConsignment{1638};  // Change consignment
inline constexpr TextId CalculationStock{1640};  // Calculation
inline constexpr TextId Sales{1647};  // Sales
inline constexpr TextId Profit{1648};  // Profit
inline constexpr TextId RemainsMaterials{1652};  // Remains of materials
inline constexpr TextId ConsumptionMaterialsPeriod{1653};  // Consumption of materials for the period
inline constexpr TextId MaterialsReport{1654};  // Materials report
inline constexpr TextId PaymentReport{1655};  // Payment report
inline constexpr TextId OverrunsFoundLevelUp{1656};  // Overruns found. Level up the remainders by reducing the arriv...
inline constexpr TextId DetermineComponentsName{1657};  // Determine the components name
inline constexpr TextId AddingPossibleOnlyArrival{1658};  // Adding is possible only for the arrival of goods
inline constexpr TextId UnwrittenItemsFoundWrite{1659};  // Unwritten items found. To write off from this party?
inline constexpr TextId DefineTextureColor{1660};  // Define texture and color
inline constexpr TextId ViewPrice{1662};  // View price?
inline constexpr TextId Projector{1663};  // Projector
inline constexpr TextId ApplyDatabase{1664};  // Apply database
inline constexpr TextId ApplyCatalogue{1665};  // Apply catalogue
inline constexpr TextId Article{1666};  // Article:
inline constexpr TextId CoefficientK{1667};  // Coefficient k:
inline constexpr TextId MinimumLengthLminM{1668};  // Minimum length Lmin, m:
inline constexpr TextId MinimumOffsetDmin{1669};  // Minimum offset Dmin:
inline constexpr TextId LockScaling{1670};  // Lock scaling
inline constexpr TextId NewFile{1671};  // New from file
inline constexpr TextId TextureColorNotDefined{1672};  // Texture or color not defined!
inline constexpr TextId ItemName{1673};  // by item name
inline constexpr TextId Residues{1674};  // by residues
inline constexpr TextId ResidueM2{1675};  // Residue,m2
inline constexpr TextId Residue{1677};  // Residue
inline constexpr TextId CheckSeamsImportMay{1678};  // Check the seams: the import may have misplaced them
inline constexpr TextId ReplacePicture{1679};  // Replace the picture
inline constexpr TextId Save{1680};  // Save
inline constexpr TextId DeleteApplyPicture{1681};  // Delete the Apply picture?
inline constexpr TextId PictureFiles{1684};  // Picture files
inline constexpr TextId NoPaymentSelectedNo{1685};  // No payment is selected: no document is made
inline constexpr TextId ShipmentSpecification{1686};  // Shipment specification
inline constexpr TextId VATInvoice{1687};  // VAT invoice
inline constexpr TextId Torg12{1688};  // TORG-12
inline constexpr TextId IntakeSheet{1689};  // Intake sheet
inline constexpr TextId AdditionalFormsMayWrong{1690};  // Additional forms may be wrong:
inline constexpr TextId CheckCutShape{1691};  // Check the cut shape
inline constexpr TextId CurvedSection{1692};  // Curved section
inline constexpr TextId EllipseTwoPoints{1693};  // Ellipse by two points
inline constexpr TextId Lights{1694};  // Lights
inline constexpr TextId CheckSeamLayout{1695};  // Check the seam layout.
inline constexpr TextId OrderAsks{1696};  // The order asks for:
inline constexpr TextId QWCNumber{1697};  // QWC number:
inline constexpr TextId MeasurementTextQwcGu{1699};  // Measurement text|*.qwc;*.gu
inline constexpr TextId Batch{1700};  // Batch
inline constexpr TextId ByName{1702};  // By name
inline constexpr TextId BatchNumber{1703};  // Batch number
inline constexpr TextId Colour{1704};  // By colour
inline constexpr TextId BatchNo{1705};  // Batch no.
inline constexpr TextId NoneText{1706};  // none
inline constexpr TextId Applies{1707};  // Applies to
inline constexpr TextId Automatic{1708};  // Automatic
inline constexpr TextId ResidueRM{1709};  // Residue,r.m.
inline constexpr TextId CalculationMyStore{1710};  // Calculation “My store”
inline constexpr TextId DXFDrawingDxf{1713};  // DXF drawing|*.dxf
inline constexpr TextId BinaryDXFCannotRead{1714};  // A binary DXF cannot be read: save the drawing as a text DXF
inline constexpr TextId LoadingDrawing{1715};  // Loading the drawing
inline constexpr TextId DrawingParameters{1716};  // Drawing parameters:
inline constexpr TextId WidthImport{1717};  // Width=
inline constexpr TextId Length{1718};  // Length=
inline constexpr TextId Corners{1719};  // Corners=
inline constexpr TextId CannotReadFile{1720};  // Cannot read the file %1
inline constexpr TextId MakeVATInvoice{1721};  // Make the VAT invoice
inline constexpr TextId MakeInvoice{1722};  // Make the invoice
inline constexpr TextId FileNotPictureToo{1723};  // The file is not a picture or is too large: %1
inline constexpr TextId ClientAlreadyDatabaseUse{1726};  // This client is already in the database. Use its details?
inline constexpr TextId PicturesOrderNotLoaded{1727};  // Pictures of the order not loaded:
inline constexpr TextId LinkedOrdersFileNot{1728};  // The linked orders of the file were not loaded.
inline constexpr TextId LoadingFilesTypeNot{1729};  // Loading files of this type is not available yet: %1
inline constexpr TextId FilesTypeCannotLoaded{1730};  // Files of this type cannot be loaded: %1
inline constexpr TextId ChooseColour{1731};  // Choose the colour
inline constexpr TextId MirrorImport{1732};  // Mirror
inline constexpr TextId AB{1733};  // AB=
inline constexpr TextId PictureIdentifierNotValid{1735};  // The picture identifier is not valid: the picture was not...
inline constexpr TextId ChooseContour{1736};  // Choose a contour
inline constexpr TextId NoProgramFoundOpen{1746};  // No program was found to open the document
inline constexpr TextId UnableReadTemplate{1748};  // Unable to read the template
inline constexpr TextId UnableSaveDocument{1749};  // Unable to save the document
inline constexpr TextId InvoiceHoldsNoOrder{1750};  // The invoice holds no order: no document was made
inline constexpr TextId PrinterCouldNotStart{1752};  // The printer could not start a new page: the rest of the sheet...
inline constexpr TextId SetWholesalePrices{1756};  // Set wholesale prices
inline constexpr TextId SetDiscountPriceList{1757};  // Set a discount on the price list
inline constexpr TextId Discount{1758};  // Discount, %
inline constexpr TextId Rounding{1759};  // Rounding
inline constexpr TextId OperationNotAvailableHere{1760};  // The operation is not available here
inline constexpr TextId EnterQuantity{1761};  // Enter the quantity
inline constexpr TextId NoNomenclatureItemChosen{1762};  // No nomenclature item chosen
inline constexpr TextId BaseElementAlreadyListed{1763};  // The base element is already listed: edit its link.
inline constexpr TextId NoBaseElementChosen{1764};  // No base element chosen
inline constexpr TextId LinkCannotContainItself{1765};  // a link cannot contain itself
inline constexpr TextId DeleteLink{1766};  // Delete the link?
inline constexpr TextId RemoveComposition{1767};  // Remove from the composition?
inline constexpr TextId NoTextureChosen{1768};  // No texture chosen
inline constexpr TextId NoListCreated{1769};  // No list has been created
inline constexpr TextId DeleteList{1770};  // Delete list
inline constexpr TextId RemoveTexture{1771};  // Remove texture
inline constexpr TextId List{1772};  // List-
inline constexpr TextId Report{1773};  // Report
inline constexpr TextId OptionsCouldNotSaved{1774};  // The options could not be saved in %1
inline constexpr TextId AsOf{1775};  // as of
inline constexpr TextId NoEmployeeSelected{1779};  // No employee selected!
inline constexpr TextId NoCrewCreated{1781};  // No crew has been created!
inline constexpr TextId Mobile{1782};  // Mobile
inline constexpr TextId FileNotPicture{1783};  // The file is not a picture: %1
inline constexpr TextId CrewName{1784};  // Crew name
inline constexpr TextId Staff{1785};  // Staff
inline constexpr TextId Crews{1786};  // Crews
inline constexpr TextId Director{1787};  // Director
inline constexpr TextId ChiefManager{1788};  // Chief manager
inline constexpr TextId ManagerProductionAccountsStore{1789};  // Manager/Production/Accounts/Store
inline constexpr TextId DealerNick{1790};  // Dealer nick
inline constexpr TextId DealerManager{1791};  // Dealer manager
inline constexpr TextId Branch{1792};  // Branch
inline constexpr TextId Pay{1793};  // Pay
inline constexpr TextId Salary{1794};  // Salary
inline constexpr TextId PercentTurnover{1795};  // Percent of turnover, %
inline constexpr TextId PercentArea{1796};  // Percent of area, %
inline constexpr TextId ClientGroups{1797};  // Client groups
inline constexpr TextId GroupExistsAlreadyContinue{1798};  // The group %1 exists already. Continue?
inline constexpr TextId DealerDetails{1799};  // Dealer details
inline constexpr TextId PaymentForm{1800};  // Payment form
inline constexpr TextId WayShipment{1801};  // Way of shipment
inline constexpr TextId AddSheet{1802};  // Add a sheet
inline constexpr TextId Restore{1803};  // Restore
inline constexpr TextId Group{1814};  // Group
inline constexpr TextId Nick{1815};  // Nick
inline constexpr TextId CannotCreateSheetChoose{1823};  // Cannot create a sheet. Choose a base order
inline constexpr TextId DeleteTheOrder{1824};  // Delete the order %1?
inline constexpr TextId OrderNumberTooLarge{1827};  // The order number is too large: the number it begins with cann...
inline constexpr TextId OrderCreatedNumberNumber{1828};  // The order was created with number %1: number %2 was taken...
inline constexpr TextId RemoveClientOrder{1830};  // Remove the client from the order
inline constexpr TextId ChooseClient{1831};  // Choose a client
inline constexpr TextId CriticalStock{1833};  // Critical stock
inline constexpr TextId Reserve{1835};  // Reserve
inline constexpr TextId Ship{1836};  // Ship
inline constexpr TextId IssueWaybill{1837};  // Issue waybill
inline constexpr TextId ReceiptWaybill{1838};  // Receipt waybill
inline constexpr TextId ReceivingStore{1839};  // Receiving store
inline constexpr TextId StockSendingStore{1840};  // Stock of the sending store
inline constexpr TextId TransferContents{1841};  // Transfer contents
inline constexpr TextId AddTransfer{1842};  // Add a transfer
inline constexpr TextId DeleteTransfer{1843};  // Delete the transfer
inline constexpr TextId DeleteTheTransfer{1844};  // Delete the transfer?
inline constexpr TextId ReceivingStoreChosenContinue{1845};  // Receiving store chosen: %1. Continue?
inline constexpr TextId SetUpStores{1846};  // Set up the stores
inline constexpr TextId QtyRunningM{1847};  // Qty, running m
inline constexpr TextId PricePerM2{1848};  // Price per m2
inline constexpr TextId NameCannotEmpty{1849};  // The name cannot be empty
inline constexpr TextId StoredOptionsCannotRead{1850};  // The stored options in %1 cannot be read. Repair or remove...
inline constexpr TextId DataFolderCannotCreated{1851};  // The data folder %1 cannot be created.
inline constexpr TextId BackupDatabaseEndLast{1852};  // The backup of the database at the end of the last session fa...
inline constexpr TextId DatabaseFileDamagedNothing{1853};  // The database file %1 is damaged (%2). Nothing was writt...
inline constexpr TextId DatabaseFileCannotCreated{1854};  // The database file %1 cannot be created: %2
inline constexpr TextId ServerDatabaseUserServer{1855};  // The server, the database or the user of the server databa...
inline constexpr TextId ServerDatabaseOpenedWithout{1856};  // The server database is opened without its stored passw...
inline constexpr TextId NoPasswordStoredStore{1857};  // No password is stored for %1; store it with: vlsdealer --sto...
inline constexpr TextId SchemaLevelDatabaseRegpar{1858};  // The schema level of the database (regpar.data10: "%1") c...
inline constexpr TextId SchemaLevelCouldNot{1859};  // The schema level could not be recorded: %1
inline constexpr TextId RememberedPasswordsNotUsed{1860};  // The remembered passwords are not used.
inline constexpr TextId LoginCannotCompleted{1861};  // The login cannot be completed: %1
inline constexpr TextId OrderFilesCannotOpened{1862};  // Order files cannot be opened yet: this version of the progr...
inline constexpr TextId BackupDatabaseFailedData{1863};  // The backup of the database failed: %1. The data in the da...
inline constexpr TextId OrderDatabaseNotOpen{1864};  // The order database is not open; it cannot be brought up to date.
inline constexpr TextId DatabaseLastBroughtUp{1865};  // This database was last brought up to date by a newer version...
inline constexpr TextId OrderDatabaseCouldNot{1866};  // The order database could not be brought up to date; nothing...
inline constexpr TextId AccountChangedMeanwhile{1867};  // the account %1 was changed meanwhile
inline constexpr TextId OrderDrawingChangedAnother{1871};  // The order's drawing was changed on another workstation...
inline constexpr TextId PDFFile{1886};  // PDF file
inline constexpr TextId Barcode{1888};  // Barcode
inline constexpr TextId PrintPageNoPicture{1889};  // This print page has no picture that could be saved.
inline constexpr TextId CoordinatesFrom{1897};  // Coordinates from
inline constexpr TextId CouldNotPrint{1898};  // Could not print “%1”: %2
inline constexpr TextId PrintingErrorsWritten{1899};  // Printing errors (written to %1): %2
inline constexpr TextId ReportPrint{1900};  // Report
inline constexpr TextId PDFFileWritten{1902};  // PDF file written: %1
inline constexpr TextId NoBadgeCanPrinted{1903};  // No badge can be printed for user number %1: numbers 1 to 4095 ar...
inline constexpr TextId FolderCouldNotMade{1904};  // The folder %1 could not be made: the sheet was not printed.
inline constexpr TextId Protractor{1911};  // Protractor
inline constexpr TextId MountingElements{1912};  // Mounting elements
inline constexpr TextId SelectElementListAccept{1915};  // Select the element in the list to accept it
inline constexpr TextId SelectTiledWallsList{1916};  // Select the "Tiled walls" in the list to edit them
inline constexpr TextId OrderDrawingChangedAfter{1917};  // The order's drawing changed after the editor was opened;...
inline constexpr TextId OutlineMeasurementsGiveAnother{1918};  // The outline's measurements give another shape; the...
inline constexpr TextId PictureEmptyCannotRead{1919};  // The picture is empty or cannot be read
inline constexpr TextId AfterScalingPointsWould{1920};  // After scaling the points would lie beyond ±100000 cm
inline constexpr TextId RoundingEnterNumber20{1921};  // Rounding: enter a number from -20 to 20
inline constexpr TextId OrthogonalSnap{1922};  // Orthogonal snap
inline constexpr TextId RoundDigit{1923};  // Round to digit
inline constexpr TextId CannotDeleteGoodsWritten{1931};  // Cannot delete: goods were written off from the batch
inline constexpr TextId DeletingPossibleOnlyReceipts{1932};  // Deleting is possible only for receipts
inline constexpr TextId CannotDeleteOrderPositions{1933};  // Cannot delete: order positions use the batch
inline constexpr TextId WritingOffPossibleOnly{1934};  // Writing off is possible only for receipts
inline constexpr TextId SelectWrittenOffItems{1936};  // Select written-off items
inline constexpr TextId ReturnWriteOff{1937};  // Return from write-off?
inline constexpr TextId ArticleMustDefined{1938};  // The article must be defined
inline constexpr TextId HarpoonArticleMustDefined{1939};  // The harpoon article must be defined
inline constexpr TextId BatchAlreadyEntered{1940};  // The batch has already been entered
inline constexpr TextId SeeImportErrorsFile{1943};  // See the import errors in the file log_error.txt
inline constexpr TextId ErrorsCannotWriteOff{1944};  // Errors - cannot write off
inline constexpr TextId WithoutSupplier{1945};  // without supplier
inline constexpr TextId InvoiceNo2{1946};  // Invoice No.
inline constexpr TextId MakeExcelInvoice{1947};  // Make the Excel invoice
inline constexpr TextId ChangeClient{1948};  // Change client
inline constexpr TextId InvoiceContents{1949};  // Invoice contents
inline constexpr TextId ShippingSpecifications{1950};  // Shipping specifications
inline constexpr TextId SpecificationContents{1951};  // Specification contents
inline constexpr TextId Done{1952};  // Done
inline constexpr TextId DeleteSpecification{1953};  // Delete the specification?
inline constexpr TextId NewSpecification{1954};  // New specification
inline constexpr TextId SpecificationNo2{1955};  // Specification No. 
inline constexpr TextId InvoiceNumber{1956};  // Invoice number
inline constexpr TextId DeleteSpecification2{1957};  // Delete specification
inline constexpr TextId StoreBalanceOk{1958};  // ok (the payments tab's balance button)
inline constexpr TextId CeilingDeliveryNote{1959};  // Ceiling delivery note
inline constexpr TextId ShipmentsReport{1965};  // Shipments report
inline constexpr TextId VATInvoice2{1966};  // VAT invoice
inline constexpr TextId Reconcile{1967};  // Reconcile
inline constexpr TextId OpeningBalanceMustNumber{1968};  // The opening balance must be a number
inline constexpr TextId ComponentsDeliveryNote{1969};  // Components delivery note
inline constexpr TextId TORG12{1970};  // TORG-12
inline constexpr TextId Specification{1971};  // Specification
inline constexpr TextId WaybillNo{1972};  // Waybill No.
inline constexpr TextId VATInvoiceNo{1973};  // VAT invoice No.
inline constexpr TextId Total2{1974};  // Total
inline constexpr TextId ChangeSpecificationClient{1975};  // Change the specification's client
inline constexpr TextId ShapeBelongsCeilingPart{1976};  // The shape belongs to a ceiling part: delete the part first
inline constexpr TextId OrderPartsDrawingChanged{1977};  // The order's parts drawing was changed elsewhere; the chan...
inline constexpr TextId COMServerWarning{1978};  // COM Server Warning
inline constexpr TextId OtherProgramsStillUsing{1979};  // Other programs are still using this program. Closing it no...
inline constexpr TextId CurrentAngle{1990};  // Current angle
inline constexpr TextId Reset{1991};  // Reset
inline constexpr TextId ReportNotMade{1992};  // The report was not made:
inline constexpr TextId ShipmentsReportPeriod{1993};  // Shipments report for the period
inline constexpr TextId Count{2001};  // Count
inline constexpr TextId ArcR{2002};  // Arc R
inline constexpr TextId ProgramAlreadyRunningAnother{2019};  // The program is already running on another screen (dis...
inline constexpr TextId RunningProgramDoesNot{2020};  // The running program does not answer. Close it and start the...
inline constexpr TextId Base{2040};  // base
inline constexpr TextId Curve{2041};  // on the curve
inline constexpr TextId OrderNotFound{2042};  // Order %1 was not found
inline constexpr TextId DrawingTextOrderCannot{2043};  // The drawing text of order %1 cannot be read
inline constexpr TextId ChartProperties{2060};  // Chart properties
inline constexpr TextId AreaOrders{2061};  // Area of the orders
inline constexpr TextId Up{2062};  // Up to
inline constexpr TextId AboveText{2063};  // Above
inline constexpr TextId RestoringArchive{2064};  // Restoring from the archive
inline constexpr TextId RestoringOrders{2065};  // Restoring the orders
inline constexpr TextId DeleteUser{2080};  // Delete the user?
inline constexpr TextId DeleteCrew{2081};  // Delete the crew?
inline constexpr TextId DeleteGroup{2082};  // Delete the group?
inline constexpr TextId UserClients{2084};  // User
inline constexpr TextId MeasurementsNameVertexBut{2100};  // The measurements name vertex %1, but the outline has %2...
inline constexpr TextId ShrinkMustLeast0{2101};  // The shrink must be at least 0 % and below 100 %. Correct the shri...
inline constexpr TextId NoPrinterChosenSystem{2102};  // No printer is chosen and the system has none. Write the shee...
inline constexpr TextId OffsetsL1L2Distances{2103};  // The offsets l1 and l2, distances from the corner and from the...
inline constexpr TextId CheckingUpdates{2104};  // Checking for updates
inline constexpr TextId SendingEmail{2105};  // Sending the email
inline constexpr TextId ChangeNotSavedCard{2106};  // The change of “%1” was not saved: %2 The card shows what the da...
inline constexpr TextId ChangeNotSavedCardShows{2107};  // The change was not saved: %1 The card shows what the datab...
inline constexpr TextId ChangeSavedButOrder{2108};  // The change was saved, but the order could not be read again: %...
inline constexpr TextId OrderListCouldNot{2109};  // The order list could not be read: %1 Check the connection to the...
inline constexpr TextId WriteOffOrder{2160};  // Write-off by order
inline constexpr TextId WriteOffRollFree{2161};  // Write off roll %1 — %2, free remainder %3?
inline constexpr TextId WriteOffBatchFree{2162};  // Write off batch %1 — %2, free remainder %3?
inline constexpr TextId ClientPeriod{2163};  // Client: %1, period from %2 to %3
inline constexpr TextId ClientAllDates{2164};  // Client: %1, all dates
inline constexpr TextId AllClients{2165};  // all clients
inline constexpr TextId FileCutShortEnds{2200};  // The file is cut short: it ends before its layout does.
inline constexpr TextId PartOrderDamaged{2201};  // The part order %1 is damaged.
inline constexpr TextId FieldValueDoesNot{2202};  // Field “%1”: the value “%2” does not fit.
inline constexpr TextId FileLargerThanMB{2203};  // The file is larger than %1 MB and is not loaded.
inline constexpr TextId FileCutShortNumbers{2204};  // The file is cut short, or its numbers are out of range.
inline constexpr TextId ImportedTexturesColoursComponents{2205};  // Imported textures: %1, colours: %2, components: %3.
inline constexpr TextId LinesNotImported{2206};  // Lines not imported: %1
inline constexpr TextId EmailOrder{2207};  // Email the order
inline constexpr TextId FileCouldNotOpened{2208};  // The file could not be opened: no program on this computer is se...
inline constexpr TextId FolderCouldNotOpened{2209};  // The folder could not be opened either: %1
inline constexpr TextId WrittenIntoFolder{2210};  // Written into the folder %1:
inline constexpr TextId OrdersAccounting{2211};  // %1 (orders: %2)
inline constexpr TextId ChordIndentDoesNot{2250};  // The chord with its indent does not fit on the side: the outline...
inline constexpr TextId FarEndBaseLies{2251};  // The far end of the base lies further from the side than the base is...
inline constexpr TextId InvoiceNoClientChoose{2300};  // The invoice has no client. Choose its client with the "..."...
inline constexpr TextId FileNamesNoClient{2301};  // The file names no client
inline constexpr TextId FileDoesNotGive{2302};  // The file does not give the drawing's units: it was read in %1
inline constexpr TextId DrawingUnits{2307};  // Drawing units:
inline constexpr TextId AreaM2{2308};  // Area, m2=
inline constexpr TextId CutOuts{2309};  // Cut-outs=
inline constexpr TextId OutlinesLeftOutOutside{2310};  // Outlines left out (outside the room or across its walls)=
inline constexpr TextId AllFiles{2311};  // All files
inline constexpr TextId NoConnectionDatabaseServer{2350};  // No connection to the database server: the action was no...
inline constexpr TextId ConnectionDatabaseServerBroke{2351};  // The connection to the database server broke while it...
inline constexpr TextId DatabaseDidNotCarry{2352};  // The database did not carry out the action: %1 The action was n...
inline constexpr TextId DatabaseDidNotCarryOut{2353};  // The database did not carry out the action: %1 The action wa...
inline constexpr TextId ConnectionDatabaseServerLost{2354};  // The connection to the database server %1 is lost. Whi...
inline constexpr TextId ConnectionDatabaseServerBack{2355};  // The connection to the database server %1 is back. The...
inline constexpr TextId NoConnectionToTheDatabase{2356};  // No connection to the database server
inline constexpr TextId ActionNotCarriedOut{2357};  // The action was not carried out: no connection to the database...
inline constexpr TextId NoConnectionDatabaseServerChanges{2358};  // No connection to the database server %1: changes...
inline constexpr TextId NotSavedDatabaseIf{2359};  // Not saved in the database: %1. If you close the program now, th...
inline constexpr TextId ConnectionDatabaseServer{2360};  // Connection to the database server
inline constexpr TextId DetailsProgramLog{2361};  // The details are in the program log: %1
inline constexpr TextId ChangesOrder{2362};  // changes of order %1
inline constexpr TextId Role{2363};  // Role
inline constexpr TextId AdministrationLoginAccounts{2364};  // Administration: login accounts
inline constexpr TextId AccountCannotLogProgram{2365};  // The account «%1» cannot log in to the program: its role is...
inline constexpr TextId User{2366};  // User: %1
inline constexpr TextId CornerCoordinatesFileNot{2367};  // The corner coordinates in the file are not valid («%1»):...
inline constexpr TextId FileCouldNotRead{2368};  // The file could not be read as an SVG drawing (%1). Open it in the...
inline constexpr TextId SVGDrawingHoldsNo{2369};  // The SVG drawing holds no closed outline a ceiling can be built f...
inline constexpr TextId OrderNotLoadedFile{2370};  // The order was not loaded: the file lacks data an order needs, o...
inline constexpr TextId QuantityPriceBeyondWhat{2371};  // %1: the quantity or the price is beyond what a batch can h...
inline constexpr TextId DatabaseNoAccountCan{2400};  // This database has no account that can log in. The owner of th...
inline constexpr TextId WorkbookTooLargeRead{2401};  // The workbook is too large to read: what it unpacks to, or the...
inline constexpr TextId CommandNotCompleted{2402};  // The command was not completed: %1
inline constexpr TextId OutMemoryCommandStopped{2403};  // Out of memory: the command was stopped. The program goes on.
inline constexpr TextId DatabaseNoAccountYet{2404};  // The database has no account yet. Set the administrator's logi...
inline constexpr TextId AllGroups{2460};  // All groups
inline constexpr TextId SwitchConstructionWithoutSelf{2461};  // Switch on “Construction without self-intersection of...
inline constexpr TextId OrderItemPricesUpdated{2462};  // The order's item prices are updated from the client's price...
inline constexpr TextId OrderNoItemsThere{2463};  // The order has no items: there is nothing to update. Calculate th...
inline constexpr TextId ReadingDrawing{2500};  // Reading the drawing…
inline constexpr TextId NumbersFileWrittenDecimal{2501};  // The numbers in the file are written with a decimal comma...
inline constexpr TextId DrawingTooLargeFile{2502};  // The drawing is too large: the file holds more than a room draw...
inline constexpr TextId DrawingNoClosedOutline{2503};  // The drawing has no closed outline: its lines do not meet in...
inline constexpr TextId LargestClosedOutlineDrawing{2504};  // The largest closed outline of the drawing, %1 × %2 cm,...
inline constexpr TextId OpenChains{2505};  // Open chains=
inline constexpr TextId CompressedSVGSvgzCannot{2506};  // A compressed SVG (svgz) cannot be read: save the drawing a...
inline constexpr TextId DrawingFileEndsMidway{2511};  // The drawing file breaks off in the middle of its data: it is...
inline constexpr TextId FileBreaksOffBeforeDrawing{2512};  // the file breaks off before the end of the drawing: it is...
inline constexpr TextId XMLMarkupErrorLine{2513};  // the XML markup has an error in line %1
inline constexpr TextId FileHoldsNoSVGDrawing{2514};  // the file holds no SVG drawing
inline constexpr TextId JoinedCeilingNotSent{2574};  // The joined ceiling %1 was not sent: its part %2 is not on the...
inline constexpr TextId NotAcceptedServer{2575};  // Not accepted by the server: %1
inline constexpr TextId NotSent{2577};  // Not sent (%1): %2
inline constexpr TextId OrdersNotSentStay{2579};  // The orders not sent stay queued and go with the next upload to t...
inline constexpr TextId NoOrdersWaitingSent{2580};  // No orders are waiting to be sent
inline constexpr TextId NoConnectionServerCheck{2581};  // no connection with the server: check the network and the s...
inline constexpr TextId ServerAnsweredError{2582};  // the server answered with error %1
inline constexpr TextId ServerCertificateNotTrusted{2583};  // the server's certificate is not trusted: give the cert...
inline constexpr TextId ServerDidNotAnswer{2584};  // the server did not answer in time
inline constexpr TextId ServiceAddressNotDo{2585};  // the service address will not do: an https:// address is needed
inline constexpr TextId ServerReplyTooLarge{2586};  // the server's reply is too large
inline constexpr TextId ApplyCatalogueNotFullyUpdated{2588};  // The Apply catalogue is not fully updated: %1. The mi...
inline constexpr TextId PictureServiceReplyLacks{2589};  // the picture service's reply lacks its check record
inline constexpr TextId ReplyCarriesAnotherCheck{2590};  // the reply carries another check value (cloud_test in velu...
inline constexpr TextId PictureServiceReplyCut{2591};  // the picture service's reply was cut short
inline constexpr TextId MailOrderSent{2592};  // The mail with the order was sent: %1
inline constexpr TextId MailServerRefusedAccount{2593};  // The mail server refused the account's login or password....
inline constexpr TextId MailServerOffersNo{2594};  // The mail server offers no encryption (STARTTLS): neither the ma...
inline constexpr TextId NoSecureConnectionMail{2595};  // No secure connection with the mail server: its certificate...
inline constexpr TextId NoConnectionMailServer{2596};  // No connection with the mail server %1: check the server's a...
inline constexpr TextId MailServerDidNot{2597};  // The mail server %1 did not answer in time. Try sending the mail l...
inline constexpr TextId MailServerRefusedSender{2598};  // The mail server refused the sender's address. Check the fi...
inline constexpr TextId MailServerRefusedRecipient{2599};  // The mail server refused a recipient's address. Check th...
inline constexpr TextId OrdersMadeParts{2600};  // Orders made for the parts: %1
inline constexpr TextId OrdersPartsRewritten{2601};  // Orders of the parts rewritten: %1
inline constexpr TextId MailServerRefusedMail{2602};  // The mail server refused the mail.
inline constexpr TextId Received{2603};  // Received %1 of %2
inline constexpr TextId ReceivedSync{2604};  // Received %1
inline constexpr TextId OrderSync{2605};  // order %1
inline constexpr TextId ClientSync{2606};  // client %1
inline constexpr TextId UserSync{2607};  // user %1
inline constexpr TextId More{2608};  // %1 and %2 more
inline constexpr TextId SendingStopped{2609};  // Sending stopped: %1
inline constexpr TextId DownloadServerDidNotFinish{2610};  // The download from the server did not finish: %1. Downlo...
inline constexpr TextId ServerDidNotAnswerCloud{2611};  // the server did not answer as the cloud service does (its r...
inline constexpr TextId ReplyCameAnotherCheck{2612};  // The reply came with another check value: check the value clo...
inline constexpr TextId SetupFileNotDownloaded{2613};  // The setup file was not downloaded: «%1» in the field «%2» o...
inline constexpr TextId ServerReplyDidNot{2614};  // the server's reply did not arrive whole — the connection broke o...
inline constexpr TextId SetupFileNotDownloadedDownload{2615};  // The setup file was not downloaded: %1. Download it...
inline constexpr TextId SetupFileCouldNot{2616};  // The setup file could not be written into the folder %1. Check th...
inline constexpr TextId DataReceivedBeforeFailure{2617};  // The data received before the failure are kept: the next...
inline constexpr TextId PartOrderNotOrder{2620};  // The part's order is not in the order list: it was deleted or the...
inline constexpr TextId OutlineCeilingDividedInto{2621};  // The outline of a ceiling divided into parts will change.
inline constexpr TextId ThesePartsStayThey{2622};  // These parts stay as they are: %1.
inline constexpr TextId DrawingsThesePartsChange{2623};  // The drawings of these parts change; their orders will be...
inline constexpr TextId ThesePartsRemovedDivision{2624};  // These parts will be removed from the division because th...
inline constexpr TextId Go{2625};  // Go on?
inline constexpr TextId ThreeDDraftSentPrinter{2627};  // The 3D draft was sent to the printer %1
inline constexpr TextId MoveArchiveCommandBrings{2700};  // Move %1 to the archive? The command «%2» → «%3» brings or...
inline constexpr TextId OnlyAccountRoleLogin{2702};  // Only an account of the role «%1» with a login and a password...
inline constexpr TextId SavingBackupCopyDatabase{2703};  // Saving a backup copy of the database…
inline constexpr TextId PlannedShipmentMounting{2720};  // Planned shipment/mounting
inline constexpr TextId ActualShipmentMounting{2721};  // Actual shipment/mounting
inline constexpr TextId TickLeastOneSide{2736};  // Tick at least one side in the list and press “%1”: an element wit...
inline constexpr TextId NewOrdercard{2756};  // New
inline constexpr TextId LoadOrders{2757};  // Load
inline constexpr TextId SaveOrders{2758};  // Save
inline constexpr TextId Copy{2759};  // Copy
inline constexpr TextId RemoveOrders{2760};  // Remove
inline constexpr TextId Folder{2776};  // Folder
inline constexpr TextId ReportCancelledNoReport{2796};  // The report was cancelled: no report file was made.
inline constexpr TextId CheckingDatabaseFile{2822};  // Checking the database file…
inline constexpr TextId DownloadServerDidNot{2841};  // The download from the server did not finish.
inline constexpr TextId ApplyCatalogueNotFully{2842};  // The Apply catalogue is not fully updated. The missing pictu...
inline constexpr TextId ExportingListFile{2880};  // Exporting the list to a file…
inline constexpr TextId ExportCancelledNoFile{2881};  // The export was cancelled: no file was made.
inline constexpr TextId AddBatch{2900};  // Add batch
inline constexpr TextId NotDefinedWarehouse{2901};  // not defined
inline constexpr TextId Component{2902};  // Component
inline constexpr TextId Correction{2903};  // Correction
inline constexpr TextId CalculatingBalances{2904};  // Calculating balances
inline constexpr TextId ReceiptInvoiceAlreadyCreated{2905};  // The receipt invoice %1 has already been created!!!
inline constexpr TextId ChooseTemplateInvoice{2906};  // Choose a template for the invoice
inline constexpr TextId ImportTorg13{2907};  // Import from TORG-13
inline constexpr TextId Torg13Excel{2908};  // TORG-13 Excel
inline constexpr TextId BuildingReport{2909};  // Building the report
inline constexpr TextId Film{2910};  // Film
inline constexpr TextId Formatting{2911};  // Formatting
inline constexpr TextId Shipments{2912};  // Shipments
inline constexpr TextId SalaryReports{2913};  // Salary
inline constexpr TextId ComponentsReports{2914};  // Components
inline constexpr TextId MaterialStockReachedCritical{2926};  // Material stock has reached its critical level
inline constexpr TextId ChooseTemplateWaybill{2927};  // Choose a template for the waybill
inline constexpr TextId WaybillAlreadyMade{2928};  // Waybill %1 has already been made!!!
inline constexpr TextId ReceiptWaybillAlreadyMade{2929};  // Receipt waybill %1 has already been made!!!
inline constexpr TextId Specifications{2930};  // Specifications
inline constexpr TextId SpecificationNo{2931};  // Specification No.
inline constexpr TextId NotSetTransferwindow{2932};  // not set
inline constexpr TextId PrInNoStock{2933};  // Pr-in No.
inline constexpr TextId PrInNo{2934};  // pr-in No.
inline constexpr TextId AddHarpoonArticle{2936};  // Add a harpoon article
inline constexpr TextId AddComponentArticle{2937};  // Add a component article
inline constexpr TextId NotDefined{2938};  // not defined
inline constexpr TextId TotalOrderWrittenOff{2939};  // Total: to order= %1 ; written off = %2
inline constexpr TextId NotEnoughMaterialsStock{2940};  // Not enough materials in stock for the write-off!
inline constexpr TextId Continue{2941};  // Continue?
inline constexpr TextId StatusCannotChanged{2942};  // The status cannot be changed!
inline constexpr TextId FilmRequiredArticle{2943};  // film of the required article
inline constexpr TextId NotSetStock{2944};  // not set
inline constexpr TextId Deviation{2960};  // Deviation
inline constexpr TextId FigureNotBuilt{2961};  // Figure not built
inline constexpr TextId CheckingCut{2970};  // Checking the cut
inline constexpr TextId NotSet{2971};  // not set
inline constexpr TextId CheckingDebtors{2990};  // Checking debtors
inline constexpr TextId PaymentReportAlreadyMade{2991};  // The payment report of %1 was already made
inline constexpr TextId ChooseTemplatePaymentReport{2992};  // Choose a template for the payment report
inline constexpr TextId UpgradingDatabase{3140};  // Upgrading the database…
inline constexpr TextId ProgramCouldNotOpen{3160};  // The program could not open its own connection to the database...
inline constexpr TextId CatalogueNoTextureChoose{3200};  // The catalogue has no texture to choose for the order. The...
inline constexpr TextId ChosenTextureNoColour{3201};  // The chosen texture has no colour in the catalogue. The order...
inline constexpr TextId NoTextureChosenOrder{3400};  // No texture is chosen in the order, so no film was calculated;...
inline constexpr TextId NothingExportInvoiceList{3401};  // Nothing to export: the invoice list is empty. It holds th...
inline constexpr TextId ReportNotMadeUsers{3402};  // The report was not made: the “Users” list holds no active works...
inline constexpr TextId ReportNotMadeOrders{3403};  // The report was not made: the orders of the chosen period and s...
inline constexpr TextId ReportNotMadeNo{3404};  // The report was not made: no order of the chosen period and statuse...
inline constexpr TextId TextTypedWithoutConnection{3405};  // Text typed without a connection to the database server...
inline constexpr TextId WhatTypedWithoutConnection{3406};  // What was typed without the connection is saved: %1.
inline constexpr TextId NoWriteOffErrors{3407};  // No write-off errors found: every position of the orders in produc...
inline constexpr TextId ClientListEmptyThere{3408};  // The client list is empty: there is no client to make the docu...
inline constexpr TextId ReportNotMadeThere{3409};  // The report was not made: there is nothing to show for the chose...
inline constexpr TextId AllPictures{3650};  // All pictures
inline constexpr TextId AllOrderDrawingFiles{3651};  // All order and drawing files
inline constexpr TextId SheetPrintsBlankCeiling{3652};  // The “%1” sheet prints blank: the ceiling drawing with its...
inline constexpr TextId SheetPrintsBlankCoordinates{3653};  // The “%1” sheet prints blank: the coordinates of the pa...
inline constexpr TextId WarrantyTermsEmptySheet{3654};  // The warranty terms are empty: the sheet prints only its ti...
inline constexpr TextId LineEmptyUserWho{3655};  // The “%1” line is empty: the user who wrote the order is not in th...
inline constexpr TextId RecordsNotAcceptedTheir{3750};  // Records not accepted: %1 — their values are outside what t...
inline constexpr TextId NotAcceptedServerServer{3751};  // Not accepted by the server: %1. The server answered: “%2”
inline constexpr TextId FileNoSheetNamed{3752};  // The file %1 has no sheet named “%2”, which the program reads the...
inline constexpr TextId FileCouldNotReadExcel{3753};  // The file %1 could not be read as an Excel workbook (.xlsx)....
inline constexpr TextId FileNotFoundCheck{3754};  // The file %1 was not found. Check that it is in place and load it...
inline constexpr TextId SetupFileDeletedMD5{3755};  // The setup file %1 was deleted: its MD5 checksum differs from t...
inline constexpr TextId SetupFileDeletedSignature{3756};  // The setup file %1 was deleted: its signature is not conf...
inline constexpr TextId DrawingCmSmallerThan{3850};  // The drawing, %1 × %2 cm, is smaller than any ceiling. Type th...
inline constexpr TextId PartOrderNotCut{4000};  // The part order %1 has not been cut yet, so its film is not in the...
inline constexpr TextId PointLiesOutsideCeiling{4200};  // The point lies outside the ceiling, so the element was not...
inline constexpr TextId PointOutsideCeilingTyped{4201};  // The point lies outside the ceiling, so the element was not...
inline constexpr TextId ProgramClosing{4350};  // The program is closing…
inline constexpr TextId ProgramStillClosingSaving{4351};  // The program is still closing: it is saving a backup copy...
inline constexpr TextId FileNotWrittenNothingPrinted{4363};  // The file %1 could not be written, so nothing was printed...
inline constexpr TextId ContourEditorOrderGone{4400};  // The contour editor was opened on another order than the o...
inline constexpr TextId ChooseOrderForEachContour{4401};  // Choose an order for each contour in its list: the joined...
inline constexpr TextId SavedToFile{4402};  // Saved to the file %1
inline constexpr TextId SavedToFiles{4403};  // Saved to %1 files: %2
inline constexpr TextId NothingToSaveBeforeCut{4404};  // Nothing was saved: the order has no cut layout yet, which...
inline constexpr TextId StoredSumWithoutPositions{4405};  // The order's sum %1 came with the order (from its file, th...
inline constexpr TextId DeleteCeilingWithPartOrders{4440};  // Delete the order %1 together with its part orders %2?
inline constexpr TextId DeleteChosenWithPartOrders{4441};  // Delete the chosen orders together with their part orders %1?
inline constexpr TextId PartOrdersNotCutYet{4442};  // part orders not cut yet: %1
inline constexpr TextId InvoicePartOrdersNotCut{4443};  // The part orders %1 are not cut yet, so their area is not ...
inline constexpr TextId DividedCeilingProjectedByParts{4444};  // The ceiling %1 is divided into parts, and each part is pr...
inline constexpr TextId OrderDeletedElsewhere{4480};  // Order %1 was deleted at another workstation while it was ope...
inline constexpr TextId OrderChangedElsewhere{4481};  // Order %1 was changed at another workstation: the field «%2» ...
inline constexpr TextId NoOrdersInArchivePeriod{4482};  // There are no orders from %1 to %2 that can be moved to the a...
inline constexpr TextId ExportFolderMissingMake{4483};  // The export folder %1 does not exist. Create it and export th...
inline constexpr TextId ExportFolderNotMade{4484};  // The export folder %1 could not be created: nothing was expor...
inline constexpr TextId CirclePointsApart{4540};  // A circle of radius %1 cm is made of 3 to %2 points...
inline constexpr TextId EllipsePointsApart{4541};  // An ellipse of the radii %1 and %2 cm is made of 3 to %3 points...
inline constexpr TextId CutOutCrossesWall{4542};  // The cut-out crosses or touches a wall of the ceiling...
inline constexpr TextId CutOutOverlapsCutOut{4543};  // The cut-out overlaps or touches «%1»...
inline constexpr TextId FigureNotBuiltFromSizes{4544};  // The figure cannot be built from these sizes...
inline constexpr TextId DeleteEveryContour{4545};  // Delete every contour of the drawing?
inline constexpr TextId ContinuedOnNextPage{4546};  // Continued on the next page
inline constexpr TextId RenumberOrderQuestion{4580};  // Order «%1» gets the next number of the counter: «%2». Its sheets, documents a...
inline constexpr TextId NumbersNextOrdersGet{4581};  // The numbers the next orders get. An order gets its manufacturing number when ...
inline constexpr TextId StepByStepNeedsMeasurements{4582};  // First enter the sides and diagonals of the room on the construction tab: the ...
inline constexpr TextId CatalogueNotImportedLine{4583};  // The catalogue was not imported: line %1 of the file could not be written, and...
inline constexpr TextId CatalogueNotImported{4584};  // The catalogue was not imported: nothing of the file was stored — the catalogu...
inline constexpr TextId DiskFullNothingStored{4585};  // The disk that holds the database is full: the action was not done and nothing...
inline constexpr TextId LinesNotAddedStatus{4586};  // Lines of deleted or hidden entries (status other than 0) add nothing to the c...
inline constexpr TextId MoreLinesNotListed{4587};  // … and %1 more lines
inline constexpr TextId AndroidCatalogueNotSentMissing{4588};  // The catalogue for Android was not sent: the setting «%1» is not set. Enter it...
inline constexpr TextId FileEmptyHoldsNoOrder{4589};  // The file %1 is empty: it holds no order. Check the file or ask for it to be s...
inline constexpr TextId DownloadServerAnswered{4590};  // The download from the server was not finished. The server answered: «%1». Put...
inline constexpr TextId SetupSignatureMissing{4591};  // The setup file %1 was deleted: the update page holds no signature of it (the ...
inline constexpr TextId CustomersAddressNoMounting{4592};  // %1 (the customer's address: no mounting address given)
inline constexpr TextId DrawingRoomLargerThanAnyCeiling{4660};  // The room in the drawing is %1 × %2 m, larger than any...
inline constexpr TextId NewSheetName{4711};  // Sheet1
inline constexpr TextId InvoiceNumberNote{4712};  // Invoice: %1
inline constexpr TextId FileSizeUnits{4713};  // B|KB|MB|GB|TB
inline constexpr TextId NotCalculated{4714};  // not calculated
inline constexpr TextId OrderNumbersRunOut{4800};  // Order numbers have run out: the counter has reached %1...
inline constexpr TextId ClientOrderNumbersRunOut{4801};  // This client's order numbers have run out: the client's counter...
inline constexpr TextId LargestOrderNumberTaken{4802};  // Order numbers have run out: an order already has the largest...
inline constexpr TextId DividedCeilingStripsPerPart{4820};  // The ceiling is divided into parts: the sheet prints the strips of each part...
inline constexpr TextId DividedCeilingStripsInPartOrders{4821};  // The strips of the ceiling %1 are cut in its part orders: %2. Save them...
inline constexpr TextId CombinedSameOrderTwice{4830};  // Contour 2 is the same order as contour 1: an order is not joined...
inline constexpr TextId RoundCutOutAtMostPoints{4860};  // A circle or an ellipse is made of at most %1 points...
inline constexpr TextId ArcPointsApart{4861};  // The arc of this figure is made of at most %1 points...
inline constexpr TextId ServerDiskFullNothingStored{4880};  // The disk of the database server is full: the action was not done and nothing...
inline constexpr TextId NumberBelowNumbersGiven{4881};  // «%1»: %2 is below the number the counter hands out next (%3). The numbers be...
// clang-format on

}  // namespace vls::txt
