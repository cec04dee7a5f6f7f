/**
 * Starts the update checks two seconds after the page is mounted, inside the
 * desktop shell only. The update helpers load only then; if they cannot be loaded
 * the page goes on without updates.
 */
import { toast } from "../notifications/notifications";
import { shellBridge } from "../shell/bridge";

export const FIRST_CHECK_DELAY_MS = 2000;

export function scheduleUpdateChecks(
  load: () => Promise<typeof import("./update-checks")> = () => import("./update-checks"),
): void {
  const bridge = shellBridge();
  if (!bridge) return;
  setTimeout(() => {
    load()
      .then((updates) => updates.runUpdateChecks({ bridge, notify: toast }))
      .catch(() => {
        // See the module comment.
      });
  }, FIRST_CHECK_DELAY_MS);
}
