/*
 * Checks the two new-password entries in a fixed order and stops at the first failure. It then
 * sends the current and the new password to the data service as one encoded credential block. A
 * refusal clears both entries and leaves the dialog open. Once the service has been tried, the
 * dialog closes with a message whatever the service answered.
 */
#include "shell/SetPasswordDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "shell/Mainform.h"

#include "soapDataService2SoapProxy.h"

SetPasswordDialog::SetPasswordDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonOk, &QPushButton::clicked, this, &SetPasswordDialog::OK_Clicked);
    connect(buttonCancel, &QPushButton::clicked, this, &SetPasswordDialog::reject);
}

void SetPasswordDialog::languageChange()
{
    retranslateUi(this);
}

void SetPasswordDialog::refuse(const QString& text)
{
    XPrompt::warning(g_AppData->m_MainForm, g_AppData->m_ApplicationName, text);
    lePassword1->clear();
    lePassword2->clear();
}

void SetPasswordDialog::OK_Clicked()
{
    // The checks run on the raw text in this order: mismatch, any blank, fewer than six
    // characters. For example, "abc" typed twice passes the first two checks and is refused for
    // its length.
    const QString first = lePassword1->text();
    if (first != lePassword2->text()) {
        refuse(tr("Passwords do not match. Please reenter your new password."));
        return;
    }
    if (first.contains(QLatin1Char(' '))) {
        refuse(tr("Blank characters are not allowed. Please type the passwords again."));
        return;
    }
    if (first.length() < 6) {
        refuse(tr("A password must contain at least six characters. Please reenter your new password."));
        return;
    }
    // Blanks have already been refused, so simplified only strips other leading or trailing
    // whitespace, such as tabs.
    const QString newPassword = first.simplified();
    if (sendNewPassword(leCurrentPassword->text(), newPassword)) {
        // Only a confirmed change replaces the password held for the signed-in user; a failure
        // leaves the old one.
        g_AppData->m_UserData->m_Password = newPassword;
        XPrompt::information(g_AppData->m_MainForm, g_AppData->m_ApplicationName,
                             tr("Your password has been changed."));
    } else {
        XPrompt::warning(g_AppData->m_MainForm, g_AppData->m_ApplicationName,
                         tr("Failed to change the password on the server. Please try it later."));
    }
    // The dialog closes after success and after failure alike; only a local refusal above keeps it
    // open.
    accept();
}

bool SetPasswordDialog::sendNewPassword(const QString& currentPassword, const QString& newPassword)
{
    // bytes owns the block and content only points into it, so bytes must outlive the service
    // call, which runs before this function returns.
    QByteArray bytes;
    // A password the scrambled block cannot carry would reach the service changed: no call.
    if (!XUtility::credentialContent(g_AppData->m_UserData->m_UserName, currentPassword, newPassword, &bytes))
        return false;
    xsd__base64Binary content;
    content.__ptr = reinterpret_cast<unsigned char*>(bytes.data());
    content.__size = bytes.size();
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    return ServiceAttempt::run("SetAllPassword", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__SetAllPassword request;
        request.content = &content;
        _ns1__SetAllPasswordResponse response;
        // The answer counts only when the SOAP call succeeds and the service also returns true.
        return proxy.SetAllPassword(&request, response) == SOAP_OK && response.SetAllPasswordResult;
    });
}
