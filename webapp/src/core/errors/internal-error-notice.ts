/**
 * The sticky notice for internal server errors. It shows the correlation code
 * so that support can find the failed request, and offers to copy it.
 */
import { translate } from "../i18n/i18n";
import { toast } from "../notifications/notifications";

interface Traceable {
  correlationId?: string | undefined;
  timestamp?: string | undefined;
}

export function supportCodeText(error: Traceable): string {
  const code = `Code: ${error.correlationId ?? ""}`;
  if (!error.timestamp) return code;
  return `${code}\nDate: ${new Date(error.timestamp).toLocaleString()}`;
}

async function copyToClipboard(text: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Nothing to tell the user: the code stays readable in the notice.
  }
}

export function showInternalErrorNotice(error: Traceable): string {
  return toast({
    type: "error",
    duration: 0,
    title: translate("error.internal.title"),
    message: translate("error.internal.description"),
    footer: `Code: ${error.correlationId ?? ""}`,
    action: {
      label: translate("error.support.copy"),
      onClick: () => void copyToClipboard(supportCodeText(error)),
    },
  });
}
