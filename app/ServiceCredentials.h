#pragma once

#include <string>

// The common credential fields of a data-service request (UserName, Password, UserID, databaseName),
// copied from the application state when made, so that a request points at texts that live as long
// as the call, also on a worker thread. Without an application state the service account comes
// from the settings, the user id is 0 and the database is the master database.
class ServiceCredentials
{
public:
    ServiceCredentials();

    // Fixes the credentials of the calling thread: those made on it afterwards are copies of these
    // instead of the application state's, which belongs to the GUI thread. A worker thread pins the
    // credentials its creator copied on the GUI thread before the thread started.
    static void pinForCurrentThread(const ServiceCredentials& credentials);

    std::string account;
    std::string password;
    int userId = 0;
    std::string databaseName;

    template <typename Request>
    void fill(Request& request)
    {
        request.UserName = &account;
        request.Password = &password;
        request.UserID = userId;
        request.databaseName = &databaseName;
    }
};
