/**
 * Coming back to the page (it becomes visible, or the network returns) reloads the
 * current screen's data: the guard runs again while signed in, then the current
 * path is opened anew in place of the history entry.
 */
import { get } from "svelte/store";
import { isPrintPath } from "../router/route-match";
import { location, navigate } from "../router/navigation";
import { runRouteGuard } from "../session/route-guard";
import { isAuthenticated } from "../session/session";

export async function refreshCurrentScreen(): Promise<void> {
  try {
    const { path } = get(location);
    if (isPrintPath(path) || !navigator.onLine) return;
    if (get(isAuthenticated)) await runRouteGuard();
    navigate(get(location).path, { replace: true });
  } catch {
    // The screen keeps what it shows.
  }
}

export function refreshWhenComingBack(doc: Document = document, win: Window = window): () => void {
  const onVisibility = (): void => {
    if (doc.visibilityState === "visible") void refreshCurrentScreen();
  };
  const onOnline = (): void => void refreshCurrentScreen();
  doc.addEventListener("visibilitychange", onVisibility);
  win.addEventListener("online", onOnline);
  return () => {
    doc.removeEventListener("visibilitychange", onVisibility);
    win.removeEventListener("online", onOnline);
  };
}
