#pragma once

#include "texts/textid.h"

// The interface texts that clients is the first subsystem to ask for, by name
// (texts/textids.h says how a text gets its name and where the name goes).
namespace vls::txt {

// clang-format off
inline constexpr TextId Exit{55};  // Exit
inline constexpr TextId AlreadyDefined{89};  // already defined
inline constexpr TextId ClientAlreadyDefined{90};  // - client already defined
inline constexpr TextId CreateNewOne{91};  // Create a new one?
inline constexpr TextId Query{176};  // Query
inline constexpr TextId Production{194};  // PRODUCTION
inline constexpr TextId Branches{390};  // Branches
inline constexpr TextId TexturesStorage{392};  // Textures Storage
inline constexpr TextId ByCompany{435};  // By company
inline constexpr TextId Replace{596};  // Replace by
inline constexpr TextId Clients{599};  // Clients
inline constexpr TextId OrderClient{601};  // The order's client is
inline constexpr TextId OrderCompany{602};  // , the order's company is
inline constexpr TextId ClientClientwindows{603};  // Client
inline constexpr TextId AddClient{609};  // Add the client
inline constexpr TextId UserName{610};  // User name
inline constexpr TextId CompanyClients{611};  // Company
inline constexpr TextId ClientGroup{612};  // Client's Group
inline constexpr TextId NameClientwindows{665};  // Name
inline constexpr TextId UsersClients{673};  // Users
inline constexpr TextId Users{674};  // Users
inline constexpr TextId Profile{675};  // Profile
inline constexpr TextId Dealer{677};  // Dealer
inline constexpr TextId UsersData{680};  // Users data
inline constexpr TextId NameClients{681};  // Name
inline constexpr TextId ClientsDatabase{684};  // Clients database
inline constexpr TextId Client{687};  // By client
inline constexpr TextId DeleteClients{692};  // Delete
inline constexpr TextId LoadClients{693};  // Load
inline constexpr TextId DataAboutClient{695};  // Data about client
inline constexpr TextId Refresh{705};  // Refresh
inline constexpr TextId Login{1011};  // Login
inline constexpr TextId Password{1012};  // Password
inline constexpr TextId Measurer{1063};  // Measurer
inline constexpr TextId CompositionBrigade{1462};  // Composition of the brigade
inline constexpr TextId NextNumberOrder{1596};  // Next number of order=
inline constexpr TextId Logo{1611};  // Logo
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
inline constexpr TextId Barcode{1888};  // Barcode
inline constexpr TextId ChangeClient{1948};  // Change client
inline constexpr TextId DeleteUser{2080};  // Delete the user?
inline constexpr TextId DeleteCrew{2081};  // Delete the crew?
inline constexpr TextId DeleteGroup{2082};  // Delete the group?
inline constexpr TextId UserClients{2084};  // User
inline constexpr TextId Role{2363};  // Role
inline constexpr TextId AdministrationLoginAccounts{2364};  // Administration: login accounts
inline constexpr TextId OnlyAccountRoleLogin{2702};  // Only an account of the role «%1» with a login and a password...
// clang-format on

}  // namespace vls::txt
