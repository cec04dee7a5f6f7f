/**
 * The state of a form's submit button and error box: busy while the action runs,
 * the failure kept for the stacked error box, cleared when the next attempt starts.
 */
export class Submission {
  busy = $state(false);
  error: unknown = $state(null);

  /** Runs the action unless one is already running; answers whether it succeeded. */
  async run(action: () => Promise<void>): Promise<boolean> {
    if (this.busy) return false;
    this.error = null;
    this.busy = true;
    try {
      await action();
      return true;
    } catch (failure) {
      this.error = failure;
      return false;
    } finally {
      this.busy = false;
    }
  }
}
